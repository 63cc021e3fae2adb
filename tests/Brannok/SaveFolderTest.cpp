/** @file SaveFolderTest.cpp Choosing the save folder among the candidates, and the probe of a writable folder. */
#include "EngineTestSupport.h"

#include "Engine/CLog.h"
#include "Engine/Paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

using namespace EngineTest;
using Brannok::CEngine;
using Brannok::Paths;

namespace {
class SaveFolderTest : public ScratchTest {};
}  // namespace

TEST_F(SaveFolderTest, FirstWritableCandidateWinsAndTheSubPathIsCreated)
{
    WriteFile(folder + "a-file", "not a folder");
    Paths::SetSaveRoots({"", folder + "a-file", "relative/root", folder + "roaming"});
    const std::string chosen = CEngine::FindSaveFolder("Vorn\\Zir3\\", "data\\");
    EXPECT_EQ(chosen, folder + "roaming/Vorn/Zir3/");
    EXPECT_TRUE(std::filesystem::is_directory(chosen));
    EXPECT_FALSE(FileExists(chosen + "writetest.dat")) << "the probe cleans up";
    EXPECT_FALSE(FileExists("writetest.dat")) << "the working directory is never a candidate";
}

TEST_F(SaveFolderTest, SubPathCannotClimbOutOfTheCandidate)
{
    Paths::SetSaveRoots({folder + "roaming"});
    EXPECT_EQ(CEngine::FindSaveFolder("..\\..\\Vorn/./Zir3", "data\\"), folder + "roaming/Vorn/Zir3/");
}

// Each way the usual folder can fail, also for root: the saves go to the next
// candidate and the notice names both folders and the cause.
TEST_F(SaveFolderTest, ASecondCandidateIsUsedOnlyWithANoticeSayingWhy)
{
    WriteFile(folder + "a-file", "not a folder");
    struct Case {
        std::string root;
        std::string cause;
    } cases[] = {
        {folder + "a-file", folder + "a-file/: Not a directory"},
        {"/proc/self/marelune", "/proc/self/marelune/: No such file or directory"},
        {"", "no home folder is known"},
        {folder + "game", folder + "game/ holds the game's own files"},
        {folder + "game/data", folder + "game/data/ holds the game's own files"},
    };
    for (const Case& c : cases) {
        Paths::SetSaveRoots({c.root, folder + "state"});
        EXPECT_EQ(CEngine::FindSaveFolder("Vorn\\Zir3\\", "data\\"), folder + "state/Vorn/Zir3/") << c.root;
        EXPECT_EQ(CEngine::SaveFolderNotice(),
                  "Progress is saved in " + folder + "state/Vorn/Zir3/ because " + c.cause + ".")
            << c.root;
    }
    EXPECT_FALSE(FileExists(folder + "game/Vorn")) << "nothing is made inside the game folder";
    Paths::SetSaveRoots({folder + "home"});
    CEngine::FindSaveFolder("Vorn\\Zir3\\", "data\\");
    EXPECT_EQ(CEngine::SaveFolderNotice(), "");
}

// Read-only only stops a user; root writes anyway, so the chmod case runs where it means something.
TEST_F(SaveFolderTest, AReadOnlyFolderIsPassedOverWithItsReason)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    std::filesystem::create_directories(folder + "home/Vorn/Zir3");
    chmod((folder + "home/Vorn/Zir3").c_str(), 0555);
    Paths::SetSaveRoots({folder + "home", folder + "state"});
    EXPECT_EQ(CEngine::FindSaveFolder("Vorn\\Zir3", "data\\"), folder + "state/Vorn/Zir3/");
    EXPECT_NE(CEngine::SaveFolderNotice().find(folder + "home/Vorn/Zir3/: Permission denied"), std::string::npos);
    chmod((folder + "home/Vorn/Zir3").c_str(), 0755);
}

TEST_F(SaveFolderTest, NoWritableCandidateFallsBackToAPrivateFolderOutsideTheGame)
{
    WriteFile(folder + "a-file", "not a folder");
    Brannok::GetLog().SetPath(folder + "Log.html");
    Brannok::GetLog().OpenRun();
    Paths::SetSaveRoots({folder + "a-file", ""});
    Paths::SetFallbackSaveRoot(folder + "temp/marelune3-1000");
    // The game's own data folder is asked for, as the shell's fallback once was: it is refused.
    EXPECT_EQ(CEngine::FindSaveFolder("Vorn\\Zir3\\", "data\\"), folder + "temp/marelune3-1000/");
    EXPECT_EQ(LogRows(ReadFile(folder + "Log.html")),
              std::vector<std::string>{"Warning: Unable to find suitable folder to save data."});
    EXPECT_EQ(CEngine::SaveFolderNotice(), "Progress is saved in " + folder + "temp/marelune3-1000/ because " +
                                               folder + "a-file/: Not a directory. Files in that folder may be "
                                                        "removed when the computer restarts.");
    struct stat st;
    ASSERT_EQ(lstat((folder + "temp/marelune3-1000").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A fallback somebody else prepared (here: open to all) is not trusted with the saves.
    chmod((folder + "temp/marelune3-1000").c_str(), 0777);
    CEngine::FindSaveFolder("Vorn\\Zir3\\", "data\\");
    EXPECT_EQ(CEngine::SaveFolderNotice().rfind("Progress cannot be saved: ", 0), 0u) << CEngine::SaveFolderNotice();
}

// Started without HOME (a service, a bare sudo): the account's own home still holds the saves.
TEST_F(SaveFolderTest, WithoutHomeTheAccountsHomeFolderIsTheFirstRoot)
{
    const char* home = std::getenv("HOME");
    const char* data = std::getenv("XDG_DATA_HOME");
    const std::string savedHome = home ? home : "";
    const std::string savedData = data ? data : "";
    unsetenv("HOME");
    unsetenv("XDG_DATA_HOME");
    Paths::Reset();
    const std::vector<std::string> roots = Paths::SaveRoots();
    if (home)
        setenv("HOME", savedHome.c_str(), 1);
    if (data)
        setenv("XDG_DATA_HOME", savedData.c_str(), 1);
    const passwd* account = getpwuid(geteuid());
    ASSERT_NE(account, nullptr);
    ASSERT_FALSE(roots.empty());
    EXPECT_EQ(roots[0], std::string(account->pw_dir) + "/.local/share");
}

TEST_F(SaveFolderTest, FolderOpenToEveryoneIsPassedOver)
{
    std::filesystem::create_directories(folder + "shared/Vorn");
    chmod((folder + "shared/Vorn").c_str(), 0777);
    Paths::SetSaveRoots({folder + "shared", folder + "private"});
    EXPECT_EQ(CEngine::FindSaveFolder("Vorn", "data\\"), folder + "private/Vorn/");
}

TEST_F(SaveFolderTest, WritableProbe)
{
    EXPECT_TRUE(CEngine::IsFolderWritable(folder));
    EXPECT_FALSE(CEngine::IsFolderWritable(folder + "missing/"));
    // A probe left behind by a crash, even a link planted in its place, is replaced and not followed.
    WriteFile(folder + "target", "keep");
    std::filesystem::create_symlink(folder + "target", folder + "writetest.dat");
    EXPECT_TRUE(CEngine::IsFolderWritable(folder));
    EXPECT_EQ(ReadFile(folder + "target"), "keep");
    EXPECT_FALSE(FileExists(folder + "writetest.dat"));
}

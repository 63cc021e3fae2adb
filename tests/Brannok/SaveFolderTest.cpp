/** @file SaveFolderTest.cpp Choosing the save folder among the candidates, and the probe of a writable folder. */
#include "EngineTestSupport.h"

#include "Engine/CLog.h"
#include "Engine/Paths.h"

#include <sys/stat.h>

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

TEST_F(SaveFolderTest, NoWritableCandidateFallsBackWithAWarningInTheLog)
{
    WriteFile(folder + "a-file", "not a folder");
    Brannok::GetLog().SetPath(folder + "Log.html");
    Brannok::GetLog().OpenRun();
    Paths::SetSaveRoots({folder + "a-file", ""});
    EXPECT_EQ(CEngine::FindSaveFolder("Vorn\\Zir3\\", "data\\"), folder + "game/data/");
    EXPECT_EQ(LogRows(ReadFile(folder + "Log.html")),
              std::vector<std::string>{"Warning: Unable to find suitable folder to save data."});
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

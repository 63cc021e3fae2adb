/** @file SaveFolderTest.cpp Profiles and the score table in a real save folder: load, damage, rename, crash. */
#include "manager/CGameManager.h"
#include "profiles/CProfileFile.h"
#include "SaveFile.h"
#include "data/TestSupport.h"

#include "Engine/MessageBox.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

using namespace TarnFramework;
namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> ReadFile(const fs::path& path)
{
    std::vector<uint8_t> bytes;
    SaveFile::ReadAll(path.string(), bytes);
    return bytes;
}

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> FileNames(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class SaveFolderTest : public ::testing::Test {
protected:
    // Two players saved by one run of the game; Bob was playing.
    void SetUp() override
    {
        // A separate manager writes the files, so the fixture's manager starts without having seen
        // these players.
        CGameManager first;
        first.SetSaveFolder(folder.Folder());
        first.CreatePlayer("Ann")->score = 100;
        auto bob = first.CreatePlayer("Bob");
        bob->coins = 50;
        first.SetCurrentPlayer(bob);
        // Bob's temp data is set to 75 coins while his own coins stay 50. The test below shows
        // that the saved profile carries the 75.
        first.LoadTempData();
        first.GetTempData().coins = 75;
        ASSERT_TRUE(first.SaveAllPlayers());
    }

    // Each profile is the player name plus ".dat" in the scratch folder.
    fs::path Profile(const std::string& name) const { return folder.Path() / (name + ".dat"); }

    TarnTest::ScratchFolder folder;
    CGameManager manager;
};

TEST_F(SaveFolderTest, ProfilesComeBackWithTheCurrentPlayerAndItsTempData)
{
    // Ann has no field in progress, so her profile is only the 608-byte base.
    EXPECT_EQ(fs::file_size(Profile("Ann")), 608u);
    manager.SetSaveFolder(folder.Folder());
    ASSERT_TRUE(manager.LoadAllPlayers());
    ASSERT_EQ(manager.GetPlayers().size(), 2u);
    EXPECT_EQ(manager.FindPlayer("Ann")->score, 100);
    ASSERT_TRUE(manager.GetCurrentPlayer());
    EXPECT_EQ(manager.GetCurrentPlayer()->name, "Bob");
    // The current player's temp resources were saved with it.
    EXPECT_EQ(manager.GetCurrentPlayer()->coins, 75);
    EXPECT_EQ(manager.GetTempData().coins, 75);
    // Lookup is by exact name: "bob" does not find Bob, and an empty name finds no one.
    EXPECT_FALSE(manager.FindPlayer("bob"));
    EXPECT_FALSE(manager.FindPlayer(""));
}

TEST_F(SaveFolderTest, ADamagedProfileIsMovedAsideAndTheOthersLoad)
{
    std::vector<uint8_t> original = ReadFile(Profile("Ann"));
    std::vector<uint8_t> damaged = original;
    // One bit is flipped in the middle of the body, so the stored checksum no longer matches.
    // LoadAllPlayers returns false when any file fails.
    damaged[300] ^= 0x40;
    WriteFile(Profile("Ann"), damaged);

    manager.SetSaveFolder(folder.Folder());
    EXPECT_FALSE(manager.LoadAllPlayers());
    ASSERT_EQ(manager.GetPlayers().size(), 1u);
    EXPECT_EQ(manager.GetPlayers()[0]->name, "Bob");
    EXPECT_FALSE(fs::exists(Profile("Ann")));
    // Nothing is lost: the damaged file waits in the damaged folder, unchanged.
    EXPECT_EQ(ReadFile(fs::path(manager.GetDamagedFolder()) / "Ann.dat"), damaged);
    EXPECT_NE(TarnTest::RecentLogRows().find("Ann.dat: invalid checksum"), std::string::npos);
}

TEST_F(SaveFolderTest, ARenamedProfileLoadsUnderItsOwnNameAndIsWrittenBackUnderIt)
{
    // The file name and the name stored inside now differ. The player loads under the stored name
    // "Ann", the file is moved aside, and the next save writes Ann.dat.
    fs::rename(Profile("Ann"), Profile("Annie"));
    manager.SetSaveFolder(folder.Folder());
    EXPECT_TRUE(manager.LoadAllPlayers());
    ASSERT_TRUE(manager.FindPlayer("Ann"));
    EXPECT_FALSE(manager.FindPlayer("Annie"));
    EXPECT_FALSE(fs::exists(Profile("Annie")));
    EXPECT_TRUE(fs::exists(fs::path(manager.GetDamagedFolder()) / "Annie.dat"));

    ASSERT_TRUE(manager.SaveAllPlayers());
    EXPECT_EQ(FileNames(folder.Path()), (std::vector<std::string>{"Ann.dat", "Bob.dat", "damaged"}));
}

TEST_F(SaveFolderTest, TheSecondOfTwoProfilesWithOneNameIsNotLoaded)
{
    // Bob2.dat stores the name Bob. The file under Bob's own name is loaded, and the copy goes to
    // the damaged folder.
    fs::copy_file(Profile("Bob"), Profile("Bob2"));
    manager.SetSaveFolder(folder.Folder());
    EXPECT_FALSE(manager.LoadAllPlayers());
    EXPECT_EQ(manager.GetPlayers().size(), 2u);
    EXPECT_TRUE(fs::exists(Profile("Bob")));
    EXPECT_FALSE(fs::exists(Profile("Bob2")));
    EXPECT_TRUE(fs::exists(fs::path(manager.GetDamagedFolder()) / "Bob2.dat"));
}

// A stale copy beside the real file (a file manager's "(copy)", a restored
// backup): the file under the player's own name wins, else the one further on,
// and the winner is never overwritten by the loser's progress.
TEST_F(SaveFolderTest, OfTwoFilesOfOnePlayerTheRightOneWinsAndKeepsItsProgress)
{
    // Traced through the cases: with Ann.dat at 7 and the copy at 3, 7 wins; with Ann.dat at 3 and
    // the copy at 7, Ann.dat still wins with 3. Without Ann.dat, the higher level 7 wins either
    // way. Every case returns false, because the loser is moved aside.
    struct Case {
        std::vector<std::pair<std::string, int>> files;  // file stem, level stored in it
        int loadedLevel;
    } cases[] = {
        {{{"Ann", 7}, {"Ann (copy)", 3}}, 7},
        {{{"Ann", 3}, {"Ann (copy)", 7}}, 3},
        {{{"Ann (copy)", 3}, {"Ann (old)", 7}}, 7},
        {{{"Ann (copy)", 7}, {"Ann (old)", 3}}, 7},
    };
    for (const Case& c : cases) {
        // Every case starts from an empty folder, with any damaged folder from the case before
        // removed.
        fs::remove_all(folder.Path());
        fs::create_directories(folder.Path());
        for (const auto& [stem, level] : c.files) {
            SPlayerInfo ann;
            ann.name = "Ann";
            ann.level = level;
            WriteFile(Profile(stem), CProfileFile::Encode(ann, false));
        }
        const std::vector<uint8_t> real = ReadFile(Profile(c.files[0].first));
        CGameManager loader;
        loader.SetSaveFolder(folder.Folder());
        EXPECT_FALSE(loader.LoadAllPlayers());
        ASSERT_EQ(loader.GetPlayers().size(), 1u);
        EXPECT_EQ(loader.FindPlayer("Ann")->level, c.loadedLevel) << c.files[0].first << " " << c.files[0].second;
        // Only a winning file under the player's own name can be checked as untouched by the load
        // itself.
        if (c.files[0].first == "Ann") {
            EXPECT_EQ(ReadFile(Profile("Ann")), real) << "the real file is left as it was";
        }
        ASSERT_TRUE(loader.SaveAllPlayers());
        CGameManager again;
        again.SetSaveFolder(folder.Folder());
        EXPECT_TRUE(again.LoadAllPlayers());
        EXPECT_EQ(again.FindPlayer("Ann")->level, c.loadedLevel);
        // After the save only Ann.dat remains, beside the damaged folder that holds the loser.
        EXPECT_EQ(FileNames(folder.Path()), (std::vector<std::string>{"Ann.dat", "damaged"}));
    }
}

TEST_F(SaveFolderTest, ALinkNamedDamagedNeverCarriesAProfileAway)
{
    TarnTest::ScratchFolder elsewhere;
    // The damaged folder is a symbolic link to another folder. The damaged profile must neither be
    // moved through it nor be loaded.
    fs::create_directory_symlink(elsewhere.Path(), folder.Path() / "damaged");
    std::vector<uint8_t> damaged = ReadFile(Profile("Ann"));
    damaged[300] ^= 0x40;
    WriteFile(Profile("Ann"), damaged);
    manager.SetSaveFolder(folder.Folder());
    EXPECT_FALSE(manager.LoadAllPlayers());
    EXPECT_FALSE(manager.FindPlayer("Ann"));
    EXPECT_TRUE(fs::is_empty(elsewhere.Path()));
    EXPECT_EQ(ReadFile(Profile("Ann")), damaged) << "kept where it was";
    EXPECT_NE(TarnTest::RecentLogRows().find("Could not move it aside"), std::string::npos);
}

TEST_F(SaveFolderTest, TemporaryFilesOfEveryUnfinishedSaveAreClearedAtStart)
{
    // Left-over .saving files of profiles, scores and the settings file are all removed by the
    // load. Nothing is damaged, so no damaged folder appears.
    for (const char* name : {"Ann.dat.a1B2c3.saving", "scores.hsc.Zz9876.saving", "app.ini.q0W9e8.saving"})
        WriteFile(folder.Path() / name, {1, 2, 3});
    manager.SetSaveFolder(folder.Folder());
    EXPECT_TRUE(manager.LoadAllPlayers());
    EXPECT_EQ(FileNames(folder.Path()), (std::vector<std::string>{"Ann.dat", "Bob.dat"}));
}

TEST_F(SaveFolderTest, AProfileNamedToLeaveTheFolderIsNeitherLoadedNorFollowed)
{
    SPlayerInfo evil;
    // The file is named evil.dat but stores "../evil". Loading refuses it, and the save must not
    // write beside the save folder.
    evil.name = "../evil";
    WriteFile(Profile("evil"), CProfileFile::Encode(evil, false));
    manager.SetSaveFolder(folder.Folder());
    EXPECT_FALSE(manager.LoadAllPlayers());
    EXPECT_FALSE(manager.FindPlayer("../evil"));
    ASSERT_TRUE(manager.SaveAllPlayers());
    EXPECT_FALSE(fs::exists(folder.Path().parent_path() / "evil.dat"));
    EXPECT_FALSE(manager.CreatePlayer("../evil"));
    EXPECT_FALSE(manager.CreatePlayer("Ann"));  // taken
}

TEST_F(SaveFolderTest, DeletingAPlayerRemovesItsFileAndTheCurrentPlayer)
{
    manager.SetSaveFolder(folder.Folder());
    manager.LoadAllPlayers();
    // Deleting the current player also clears the current player.
    manager.DeletePlayer("Bob");
    EXPECT_FALSE(manager.GetCurrentPlayer());
    EXPECT_FALSE(fs::exists(Profile("Bob")));
    EXPECT_TRUE(fs::exists(Profile("Ann")));
}

// The child saves with a file-size limit below the profile's size: the kernel
// kills it in the middle of the write, as a crash or a full disk would.
TEST_F(SaveFolderTest, ASaveThatDiesHalfwayLeavesThePreviousProfileLoadable)
{
    std::vector<uint8_t> before = ReadFile(Profile("Ann"));
    // The child exits through _exit, so it never returns into the test runner it was copied from.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The 300-byte limit is below the 608-byte profile, so writing it raises SIGXFSZ. That
        // signal's default action ends the child.
        rlimit limit{300, 300};
        setrlimit(RLIMIT_FSIZE, &limit);
        CGameManager saver;
        saver.SetSaveFolder(folder.Folder());
        saver.CreatePlayer("Ann")->score = 999;
        saver.SaveAllPlayers();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);

    // Ann's old file and her score of 100 survive. The child's player with 999 never reached the
    // profile.
    EXPECT_EQ(ReadFile(Profile("Ann")), before);
    manager.SetSaveFolder(folder.Folder());
    EXPECT_TRUE(manager.LoadAllPlayers());
    ASSERT_TRUE(manager.FindPlayer("Ann"));
    EXPECT_EQ(manager.FindPlayer("Ann")->score, 100);
    // The half-written temporary file is cleared away by the next start.
    EXPECT_EQ(FileNames(folder.Path()), (std::vector<std::string>{"Ann.dat", "Bob.dat"}));
}

TEST_F(SaveFolderTest, AFailedWriteReturnsFalseAndKeepsTheOldFile)
{
    std::vector<uint8_t> before = ReadFile(Profile("Ann"));
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With SIGXFSZ ignored, the oversized write fails with an error instead of killing the
        // process, so SaveAllPlayers can return. The exit code is 0 only when it reports failure.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{300, 300};
        setrlimit(RLIMIT_FSIZE, &limit);
        CGameManager saver;
        saver.SetSaveFolder(folder.Folder());
        saver.CreatePlayer("Ann")->score = 999;
        _exit(saver.SaveAllPlayers() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save reported success";
    EXPECT_EQ(ReadFile(Profile("Ann")), before);
    // The failed save leaves no temporary file behind in the folder.
    EXPECT_EQ(FileNames(folder.Path()), (std::vector<std::string>{"Ann.dat", "Bob.dat"}));
}

// The folder vanished under the running game (an unplugged stick, a full disk
// behaves alike): every failed save is logged, the player is told once.
TEST_F(SaveFolderTest, FailedSavesAreLoggedAndToldToThePlayerOnce)
{
    std::vector<std::string> boxes;
    // Captures each message box as caption and text, so the test can count them.
    Brannok::SetMessageBoxHandler([&](const std::string& text, const std::string& caption, Brannok::MessageIcon) {
        boxes.push_back(caption + ": " + text);
    });
    CGameManager lost;
    const std::string gone = (folder.Path() / "gone").string() + "/";
    // The "gone" folder is never created, so each save fails with ENOENT, whose message is the one
    // expected in the log rows.
    lost.SetSaveFolder(gone);
    lost.CreatePlayer("Ann");
    EXPECT_FALSE(lost.SaveAllPlayers());
    EXPECT_FALSE(lost.SaveScores());
    EXPECT_FALSE(lost.SaveAllPlayers());
    // The handler captures boxes by reference, so it is cleared before boxes can go out of scope.
    Brannok::SetMessageBoxHandler(nullptr);
    const std::string rows = TarnTest::RecentLogRows();
    EXPECT_NE(rows.find("Error: Could not save " + gone + "Ann.dat: No such file or directory"), std::string::npos);
    EXPECT_NE(rows.find("Error: Could not save " + gone + "scores.hsc: No such file or directory"), std::string::npos);
    // Three failed saves are logged, but the player sees only one box.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Saving failed: Your progress could not be saved in " + gone +
                            " (No such file or directory). What was played since the last good save will be lost "
                            "when the game ends, unless that folder can be written to again.");
}

// ---- The score table ----

class ScoreTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        manager.SetSaveFolder(folder.Folder());
        // 100, 200, ..., 700, lowest first.
        CScoreTable& table = manager.GetScoreTable();
        // The table is filled with seven scores, lowest first. The tests below show it keeps
        // exactly seven entries.
        for (int score = 100; score <= 700; score += 100)
            table.Submit("P" + std::to_string(score), score);
        player = manager.CreatePlayer("Ann");
        manager.SetCurrentPlayer(player);
    }

    std::vector<int> Scores() const
    {
        std::vector<int> values;
        for (const SScoreInfo& entry : manager.GetScores())
            values.push_back(entry.score);
        return values;
    }

    TarnTest::ScratchFolder folder;
    CGameManager manager;
    std::shared_ptr<SPlayerInfo> player;
};

TEST_F(ScoreTableTest, SubmitScorePlacesAScoreFromTheTop)
{
    ASSERT_EQ(Scores(), (std::vector<int>{100, 200, 300, 400, 500, 600, 700}));
    player->committedScore = 50;
    // 50 is below every entry, so its place is 8, just past the table, and nothing is added.
    EXPECT_EQ(manager.SubmitScore(), 8);
    EXPECT_EQ(Scores(), (std::vector<int>{100, 200, 300, 400, 500, 600, 700}));

    player->committedScore = 450;
    // 450 sits below 700, 600 and 500, so it is 4th from the top. The lowest entry, 100, drops
    // out.
    EXPECT_EQ(manager.SubmitScore(), 4);
    EXPECT_EQ(Scores(), (std::vector<int>{200, 300, 400, 450, 500, 600, 700}));
    EXPECT_EQ(manager.GetScores()[3].name, "Ann");
    // The same score again is already listed.
    EXPECT_EQ(manager.SubmitScore(), 4);
    EXPECT_EQ(Scores(), (std::vector<int>{200, 300, 400, 450, 500, 600, 700}));

    // An equal score of someone else goes above the earlier one.
    manager.GetScoreTable().Submit("Cy", 450);
    EXPECT_EQ(Scores(), (std::vector<int>{300, 400, 450, 450, 500, 600, 700}));
    // Cy's 450 goes above Ann's, so Ann is now 5th from the top: 700, 600, 500, 450 (Cy), 450
    // (Ann).
    EXPECT_EQ(manager.SubmitScore(), 5);
    EXPECT_EQ(Scores(), (std::vector<int>{300, 400, 450, 450, 500, 600, 700}));

    player->committedScore = 800;
    // 800 tops the table. Since the list is lowest first, the top is the last entry.
    EXPECT_EQ(manager.SubmitScore(), 1);
    EXPECT_EQ(manager.GetScores().back().name, "Ann");

    manager.SetCurrentPlayer(nullptr);
    // With no current player there is nothing to submit, and the result is -1.
    EXPECT_EQ(manager.SubmitScore(), -1);
}

TEST_F(ScoreTableTest, TheTableFileRoundTripsAndADamagedOneGivesTheEmptyTable)
{
    ASSERT_TRUE(manager.SaveScores());
    // A table of seven entries makes a 928-byte file.
    EXPECT_EQ(fs::file_size(manager.GetScoresPath()), 928u);
    CGameManager reader;
    reader.SetSaveFolder(folder.Folder());
    ASSERT_TRUE(reader.LoadScores());
    EXPECT_EQ(reader.GetScores()[0].name, "P100");
    EXPECT_EQ(reader.GetScores()[6].score, 700);

    std::vector<uint8_t> bytes = ReadFile(manager.GetScoresPath());
    // Three files are tried: an empty one, one of 4 bytes, and the full file with one bit flipped
    // at byte 10. Each fails and leaves seven "-- empty --" entries with score 0.
    for (size_t cut : {size_t{0}, size_t{4}, size_t{927}}) {
        std::vector<uint8_t> damaged(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        if (cut == 927)
            damaged = bytes, damaged[10] ^= 1;
        WriteFile(manager.GetScoresPath(), damaged);
        EXPECT_FALSE(reader.LoadScores()) << cut;
        ASSERT_EQ(reader.GetScores().size(), 7u);
        EXPECT_EQ(reader.GetScores()[0].name, "-- empty --");
        EXPECT_EQ(reader.GetScores()[6].score, 0);
    }
    fs::remove(manager.GetScoresPath());
    // A missing file also reports false, yet still leaves a table of seven entries.
    EXPECT_FALSE(reader.LoadScores());
    EXPECT_EQ(reader.GetScores().size(), 7u);
}

}  // namespace

/** @file PlayTestSupport.h A headless engine with a player, a few match-3 levels and a scripted board, for driving the play flow. */
#pragma once

#include "fields/CFieldScreen.h"
#include "play/CPlayScreen.h"
#include "profiles/SPlayerInfo.h"

#include "Engine/CEngine.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace PlayTest {

// A board that only does what the test tells it: it starts when first updated and
// reports whatever the test makes it report.
class CScriptedField : public TarnFramework::CFieldScreen {
public:
    CScriptedField(const std::string& fieldName, TarnFramework::CFieldListener* fieldListener, int fieldKind);

    void Update(float dt) override;
    std::shared_ptr<TarnFramework::SFieldRecord> GetRecord() override;
    void RestoreRecord(const std::shared_ptr<TarnFramework::SFieldRecord>& record) override;
    int GetKind() override { return kind; }
    bool IsLevelComplete() override;

    int kind;
    bool started = false;
    bool restored = false;
    int finishedReports = 0;
};

// The file of test level n (1 to kLevels), written once per process.
std::string LevelFile(int number);

class PlayFixture : public ::testing::Test {
protected:
    static constexpr int kLevels = 7;

    void SetUp() override;
    void TearDown() override;
    Brannok::CEntity* PlainPause(TarnFramework::CPlayScreen& from, float layer);

    // One frame; several frames of dt until the seconds have passed.
    void Step(float dt = 0.01f);
    void Run(float seconds, float dt = 0.01f);
    void Key(int key);
    // One mouse event with the left button (a move, a press or a release) at the point, then a frame.
    void Mouse(int type, float x, float y);

    // A fresh play screen on the player's level (or the given file), handed to the entity manager.
    TarnFramework::CPlayScreen* StartPlay(const std::string& file = {});
    CScriptedField* Field() const;
    // Gets through the intro until the field runs.
    void PlayIntro();
    std::shared_ptr<TarnFramework::SPlayerInfo> NewPlayer(const std::string& name, bool timed, int level);

    std::string folder;  // save folder, ends with '/'
    std::unique_ptr<Brannok::CEngine> engine;
    TarnFramework::CPlayScreen* play = nullptr;
    // Opened screens by name, with the place given to the scores.
    std::vector<std::string> opened;
    std::map<std::string, int> places;
    std::vector<std::string> openerNames = {"MENU",     "MenuScreen", "ScoresScreen", "MapScreen", "LocalMapScreen",
                                            "PauseScreen"};
};

}  // namespace PlayTest

/** @file AppTestSupport.h The game application started headless over the real data folder of the build, in a scratch save folder. */
#pragma once

#include "app/CGameApp.h"
#include "manager/CGameManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace TarnFramework {
class CFieldScreen;
class CPlayScreen;
}  // namespace TarnFramework

namespace AppTest {

// The build's game folder (it holds "data").
std::string GameFolder();
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
// A game folder whose data is the build's, linked, except for one folder, copied, whose files a test replaces.
void LinkDataExcept(const std::string& from, const std::string& to, const std::string& replacedFolder);

// A CGameApp with a desktop of our choosing and a game manager of its own per test.
class TestApp : public TarnFramework::CGameApp {
public:
    TestApp(std::pair<int, int> desktop, TarnFramework::CGameManager* manager);
    std::pair<int, int> desktop;

protected:
    std::pair<int, int> QueryDesktopSize() override { return desktop; }
};

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the application and runs Init; the game folder may be replaced first.
    bool Start(std::pair<int, int> desktop = {1920, 1080});
    // The application ends and starts again as a new process would: nothing registered, a new
    // manager reading the same save folder.
    bool StartAgain();
    void Step(float dt = 0.05f);
    void Steps(int count, float dt = 0.05f);
    // A key goes down in the next frame and up in the one after.
    void PressKey(int key);
    // One mouse event with the left button (a move, a press or a release) at the point, then a frame.
    void Mouse(int type, float x, float y);
    // The pointer moves there, rests a frame, and the left button goes down and up.
    void Click(float x, float y);
    // Steps until the named screen exists (at most the given seconds); false if it never does.
    bool RunUntil(const std::string& screen, float seconds = 20);
    // From the first logo to the first frame of the main menu, skipping with keys.
    bool ReachMenu();
    Brannok::CEntity* Find(const std::string& name) const;
    // The running play screen and its level's field, when there are.
    TarnFramework::CPlayScreen* Play() const;
    TarnFramework::CFieldScreen* Field() const;
    // Steps until a level's field stands (at most the given seconds).
    bool RunUntilField(float seconds = 10);
    // Waits for the question, lets it settle and answers it as its button would.
    void Answer(const std::string& question, bool yes);

    std::string saveFolder() const { return folder + "home/Vorn/Zir3/"; }

    // Cleared before Start, the game draws for real (SDL's offscreen driver) and its pixels can be read.
    bool headless = true;
    std::string folder;  // scratch, ends with '/'
    std::string gameFolder;
    std::vector<std::string> messageBoxes;
    std::unique_ptr<TarnFramework::CGameManager> manager;
    std::unique_ptr<TestApp> app;
    HGE* held = nullptr;
};

}  // namespace AppTest

/** @file MinigameTestSupport.h A headless play screen with plain pictures for minigame levels, and a circles level to play. */
#pragma once

#include "play/PlayTestSupport.h"

#include <array>
#include <string>
#include <vector>

namespace TarnFramework {
class CMinigameScreen;
class CPlayField;
class CPlayFieldCircle;
}

namespace PlayTest {

// The circles puzzle as a test sees it: turns and colours, and the moves 0/1 (turn a disk) and 2..5 (swap a column).
struct SCircles {
    std::array<int, 2> turns{};
    std::array<std::array<int, 4>, 2> colours{};

    static SCircles Read(const TarnFramework::CPlayFieldCircle& game);
    int At(int disk, int column) const { return ((column - turns[disk]) % 4 + 4) % 4; }
    SCircles After(int move) const;
    bool Solved() const;
    long Key() const;
};

// The shortest list of moves from the state to a solution; empty when there is none.
std::vector<int> Solve(const SCircles& start);

class MinigameFixture : public PlayFixture {
protected:
    // Where the circles test level puts things.
    static constexpr float kCentreX = 400, kCentreY = 300;
    static constexpr float kInnerStone = 45, kOuterStone = 120, kButtonReach = 200;

    void SetUp() override;
    void TearDown() override;

    // A circles level: opaque square pictures, the inner disk 128 wide, the outer 320.
    static std::string CirclesXml(const std::string& help = {}, const std::string& kind = "circles",
                                  const std::string& skipObject = {});
    std::string WriteFile(const std::string& name, const std::string& text) const;

    // The running minigame screen: over the level, or the level itself.
    TarnFramework::CMinigameScreen* Screen() const;
    TarnFramework::CPlayField* Game() const;
    TarnFramework::CPlayFieldCircle* Circles() const;

    void Click(float x, float y);
    // Clicks the disk or the column button of a move and waits for a turn to end.
    void PlayMove(int move);
    // Where a click turns a disk (0 inner, 1 outer), and where the colour button of a column is.
    static void DiskPoint(int disk, float& x, float& y);
    static void ColumnButton(int column, float& x, float& y);
    // The recent log rows as one text.
    static std::string RecentLog();
};

}  // namespace PlayTest

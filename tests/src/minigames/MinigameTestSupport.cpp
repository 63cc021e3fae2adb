/** @file MinigameTestSupport.cpp Plain pictures in a resource script of their own, and the circles level laid out round the centre. */
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include "minigames/MinigameTestSupport.h"

#include "data/CLevelParser.h"
#include "minigames/CMinigameScreen.h"
#include "minigames/CPlayFieldCircle.h"

#include "Engine/CLog.h"
#include "Engine/EngineResources.h"
#include "ResourceManager.h"

#include <fstream>
#include <map>
#include <queue>
#include <utility>
#include <vector>

using namespace TarnFramework;

namespace PlayTest {

// Read takes the two disk turns and each disk's four colours through the game's getters, so a
// search can start from the exact position the game is in.
SCircles SCircles::Read(const CPlayFieldCircle& game)
{
    SCircles state;
    for (int d = 0; d < 2; ++d) {
        state.turns[d] = game.GetTurns(d);
        for (int p = 0; p < 4; ++p)
            state.colours[d][p] = game.GetColour(d, p);
    }
    return state;
}

SCircles SCircles::After(int move) const
{
    SCircles next = *this;
    // Moves 0 and 1 turn disk 0 or 1 by a quarter, with 3 wrapping to 0. Moves 2..5 swap the
    // colours shown in column move−2. For example, move 4 with turns {1,0} gives At(0,2) = 1 and
    // At(1,2) = 2, so colours[0][1] is swapped with colours[1][2].
    if (move < 2) {
        // Only the turn changes. The colours stay indexed by their own positions, and At works out
        // which position is in a column after the turn.
        next.turns[move] = (turns[move] + 1) % 4;
    } else {
        const int column = move - 2;
        std::swap(next.colours[0][At(0, column)], next.colours[1][At(1, column)]);
    }
    return next;
}

// Each position p of disk d must hold (p + turns[d]) % 4. For example, with turns 1, position 0
// must hold 1 and position 3 must hold 0.
bool SCircles::Solved() const
{
    for (int d = 0; d < 2; ++d)
        for (int p = 0; p < 4; ++p)
            if (colours[d][p] != (p + turns[d]) % 4)
                return false;
    return true;
}

// The key packs the two turns and the eight colours as ten base-4 digits, so there are at most
// 4^10 = 1048576 distinct keys. This is provided every turn and colour read from the game lies in
// 0..3.
long SCircles::Key() const
{
    long key = turns[0] * 4 + turns[1];
    for (const auto& disk : colours)
        for (int c : disk)
            key = key * 4 + c;
    return key;
}

// This is a breadth-first search, so the first solved state taken off the queue is reached in the
// fewest moves. from maps each seen key to its predecessor key and the move that led to it, and
// the start is marked {-1, -1}.
std::vector<int> Solve(const SCircles& start)
{
    std::map<long, std::pair<long, int>> from;  // key -> (previous key, move)
    std::queue<SCircles> open;
    open.push(start);
    from[start.Key()] = {-1, -1};
    while (!open.empty()) {
        SCircles now = open.front();
        open.pop();
        if (now.Solved()) {
            std::vector<int> moves;
            // The loop walks back through predecessor keys until it reaches the start's -1 entry,
            // inserting at the front so the moves come out in play order. A start that is already
            // solved also yields an empty list.
            for (long key = now.Key(); from[key].first != -1; key = from[key].first)
                moves.insert(moves.begin(), from[key].second);
            return moves;
        }
        for (int move = 0; move < 6; ++move) {
            SCircles next = now.After(move);
            // emplace inserts only a key not yet seen, and .second is false otherwise. So each
            // state is queued once, and the queue empties after every reachable state has been
            // expanded.
            if (from.emplace(next.Key(), std::pair{now.Key(), move}).second)
                open.push(next);
        }
    }
    // The queue ran dry with no solved state reachable from the start.
    return {};
}

void MinigameFixture::PlayMove(int move)
{
    float x = 0, y = 0;
    // Moves 0 and 1 click the disk itself, and moves 2..5 click the button of column move−2.
    if (move < 2)
        DiskPoint(move, x, y);
    else
        ColumnButton(move - 2, x, y);
    Click(x, y);
    // Waiting kTurnTime plus a small margin lets the turn finish before the next move's click.
    Run(CPlayFieldCircle::kTurnTime + 0.05f);
}

void MinigameFixture::SetUp()
{
    // The base setup runs first because folder and engine come from it.
    PlayFixture::SetUp();
    // One opaque picture of 64 x 192: a plain square, or three stacked button looks.
    const int width = 64, height = 192;
    // Every byte is 255, which makes an opaque white RGBA picture.
    std::vector<unsigned char> rgba(static_cast<size_t>(width * height * 4), 255);
    // A failed PNG write stops SetUp here, before a script can point at a missing file.
    ASSERT_TRUE(stbi_write_png((folder + "game/plain.png").c_str(), width, height, 4, rgba.data(), width * 4));
    std::string script = "Texture \"TexPlain\" { filename = \"" + folder + "game/plain.png\" }\n"
                         "Sprite \"Plain\" { texture = \"TexPlain\" rect = 0,0,64,64 hotspot = 32,32 }\n"
                         "Animation \"PlainAnim\" { texture = \"TexPlain\" rect = 0,0,64,64 frames = 1 fps = 1 "
                         "hotspot = 32,32 }\n";
    // The HUD's HELP button, three looks stacked like the colour buttons.
    script += "Sprite \"ButtonHelpBubble\" { texture = \"TexPlain\" rect = 0,0,64,192 hotspot = 32,32 }\n";
    // The four Static sprites take the full 64 x 192 rect, which holds three looks stacked like
    // the help button.
    for (int p = 1; p <= 4; ++p)
        script += "Sprite \"mg_circles_Static_" + std::to_string(p) +
                  "\" { texture = \"TexPlain\" rect = 0,0,64,192 hotspot = 32,32 }\n";
    // One texture entry is written for each disk 1..2 and position 1..4, all reading the same
    // plain file.
    for (int d = 1; d <= 2; ++d)
        for (int k = 1; k <= 4; ++k)
            script += "Texture \"mg_circles_Button_" + std::to_string(d) + "_" + std::to_string(k) +
                      "\" { filename = \"" + folder + "game/plain.png\" }\n";
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before it is loaded below.
    std::ofstream(folder + "game/minigame_test.res") << script;
    // Resources are created on first use. Otherwise the existing resources switch to this script.
    if (!engine->resources)
        engine->resources = Brannok::EngineResources::Create(folder + "game/minigame_test.res");
    else
        engine->resources->ChangeScript((folder + "game/minigame_test.res").c_str());
    // This checks that the script was parsed and its animation can be found.
    ASSERT_NE(engine->resources->GetAnimation("PlainAnim"), nullptr);
    RegisterMinigameMode();
}

void MinigameFixture::TearDown()
{
    // The minigame mode registration is cleared before the base teardown.
    CLevelParser::RegisterMode("minigame", nullptr);
    PlayFixture::TearDown();
}

std::string MinigameFixture::CirclesXml(const std::string& help, const std::string& kind, const std::string& skip)
{
    std::string xml = "<?xml version=\"1.0\"?>\n<level><minigame kind=\"" + kind + "\">\n";
    // The lambda appends one object unless its name equals skip, which lets a level leave out a
    // single object. Magic uses the PlainAnim animation and every other object uses the Plain
    // sprite.
    auto object = [&](const std::string& name, float x, float y, float depth, float scale) {
        if (name == skip)
            return;
        xml += "<object name=\"" + name + "\" anim=\"" + (name == "Magic" ? "PlainAnim" : "Plain") + "\" x=\"" +
               std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" z=\"" + std::to_string(depth) +
               "\" r=\"0\" sx=\"" + std::to_string(scale) + "\" sy=\"" + std::to_string(scale) + "\"/>\n";
    };
    // Scales of 5 and 2 on the 64-wide picture make the outer disk 320 wide and the inner disk 128
    // wide. The outer disk is drawn at the lower depth.
    object("Disk_2", kCentreX, kCentreY, 0.5f, 5.0f);
    object("Disk_1", kCentreX, kCentreY, 1.0f, 2.0f);
    // Own positions clockwise from the top: a quarter turn carries each to the next.
    const float dirs[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    // Position p is named p+1. Its inner stone sits 45 out, its outer stone 120 out, and its
    // Static and Lock both sit 200 out, the point ColumnButton clicks.
    for (int p = 0; p < 4; ++p) {
        const std::string n = std::to_string(p + 1);
        object("Button_1_" + n, kCentreX + dirs[p][0] * kInnerStone, kCentreY + dirs[p][1] * kInnerStone, 2, 0.5f);
        object("Button_2_" + n, kCentreX + dirs[p][0] * kOuterStone, kCentreY + dirs[p][1] * kOuterStone, 2, 0.5f);
        object("Static_" + n, kCentreX + dirs[p][0] * kButtonReach, kCentreY + dirs[p][1] * kButtonReach, 3, 0.5f);
        object("Lock_" + n, kCentreX + dirs[p][0] * kButtonReach, kCentreY + dirs[p][1] * kButtonReach, 0.2f, 0.7f);
    }
    object("Magic", kCentreX, kCentreY, 0.1f, 1.0f);
    // A help element is only written when help text is given.
    if (!help.empty())
        xml += "<help>" + help + "</help>\n";
    return xml + "</minigame></level>\n";
}

std::string MinigameFixture::WriteFile(const std::string& name, const std::string& text) const
{
    const std::string path = folder + name;
    std::ofstream(path) << text;
    return path;
}

CMinigameScreen* MinigameFixture::Screen() const
{
    // Without a running play screen there is no minigame.
    if (!play)
        return nullptr;
    // A minigame opened over the level wins. Otherwise the level screen is returned when it is a
    // minigame screen itself.
    if (auto* over = dynamic_cast<CMinigameScreen*>(play->GetMinigameScreen()))
        return over;
    return dynamic_cast<CMinigameScreen*>(play->GetLevelScreen());
}

// A missing screen gives null rather than a dereference.
CPlayField* MinigameFixture::Game() const { return Screen() ? Screen()->GetPlayField() : nullptr; }

// This is null when the running field is another kind of minigame.
CPlayFieldCircle* MinigameFixture::Circles() const { return dynamic_cast<CPlayFieldCircle*>(Game()); }

void MinigameFixture::Click(float x, float y)
{
    // The pointer moves first, then presses and releases at the same point.
    Mouse(INPUT_MOUSEMOVE, x, y);
    Mouse(INPUT_MBUTTONDOWN, x, y);
    Mouse(INPUT_MBUTTONUP, x, y);
}

// Disk 0 is clicked at the centre. Disk 1 is clicked at (+80, +80), about 113 px out: past the
// inner disk's half width of 64 and inside the outer disk's 160.
void MinigameFixture::DiskPoint(int disk, float& x, float& y)
{
    // The inner disk's bare middle; for the outer one a point off the diagonal, clear of stones and the inner disk.
    x = kCentreX + (disk == 0 ? 0 : 80);
    y = kCentreY + (disk == 0 ? 0 : 80);
}

void MinigameFixture::ColumnButton(int column, float& x, float& y)
{
    // These directions are the same ones CirclesXml uses, so column c is the button of position
    // c+1. There is no range check, so column must be 0..3.
    const float dirs[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    x = kCentreX + dirs[column][0] * kButtonReach;
    y = kCentreY + dirs[column][1] * kButtonReach;
}

std::string MinigameFixture::RecentLog()
{
    // A 64 KiB buffer is used, and the string takes only the length CopyRecentRows reports as
    // copied.
    std::vector<char> rows(1 << 16);
    const size_t length = Brannok::CLog::CopyRecentRows(rows.data(), rows.size());
    return std::string(rows.data(), length);
}

}  // namespace PlayTest

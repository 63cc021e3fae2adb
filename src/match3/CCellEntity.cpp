/** @file CCellEntity.cpp Cells: the pointer, their appear and vanish flights, and what is drawn on them. */
#include "match3/CCellEntity.h"

#include "match3/BoardArt.h"
#include "match3/CCellListener.h"
#include "play/PlayHelpers.h"

#include "Engine/Effectors/CAnimationEffector.h"
#include "Engine/RenderColour.h"
#include "hge.h"
#include "hgeFrameAnimation.h"
#include "hgeQuadSprite.h"

#include <algorithm>
#include <cmath>

namespace TarnFramework {

using Track = Brannok::CAnimationEffector::Track;
using BoardArt::kCellSize;

namespace {

constexpr float kPi = 3.14159265f;
// Alphas are kept as fractions of full so they can be multiplied by the cell's own alpha.
constexpr float kHotAlpha = 70.0f / 255.0f;
constexpr float kMarkedAlpha = 80.0f / 255.0f;
constexpr float kSelectGrow = 0.1f;

struct SBorderLook {
    int code;
    const char* sprite;
    float hotX, hotY, offsetX, offsetY, angle;
};

// Each piece hangs from a hot spot outside its own picture, so turning it about the cell's
// centre swings it onto the edge or corner it closes.
constexpr float kSide = 50.0f;
// The codes match those that SetBorders stores: 1 to 4 for sides, 11 to 14 for small corners, 21
// to 24 for big corners. Render draws every entry whose code the cell holds.
constexpr SBorderLook kBorderLooks[] = {
    {1, "CellBorder", 33, 25, 0, 0, 0},
    {2, "CellBorder", 33, 25, 0, 0, kPi},
    {3, "CellBorder", 33, 25, 0, 0, kPi / 2},
    {4, "CellBorder", 33, 25, 0, 0, -kPi / 2},
    {11, "CellCornerSmall", 45, 45, -(kSide + 20), 20, kPi / 2},
    {12, "CellCornerSmall", 45, 45, kSide + 20, 20, 0},
    {13, "CellCornerSmall", 45, 45, -(kSide + 20), -20, kPi},
    {14, "CellCornerSmall", 45, 45, kSide + 20, -20, -kPi / 2},
    {21, "CellCornerBig", 56, 56, 20, 20, 0},
    {22, "CellCornerBig", 56, 56, -20, 20, kPi / 2},
    {23, "CellCornerBig", 56, 56, 20, -20, -kPi / 2},
    {24, "CellCornerBig", 56, 56, -20, -20, kPi},
};

void DrawBorder(const SBorderLook& border, float cx, float cy, float scale, float alpha)
{
    hgeQuadSprite* sprite = BoardArt::Sprite(border.sprite);
    if (!sprite)
        return;
    // The sprite is looked up by name, so its hot spot is put back afterwards and later draws of
    // the same sprite keep their usual anchor.
    float oldX = 0, oldY = 0;
    sprite->GetHotSpot(&oldX, &oldY);
    sprite->SetHotSpot(border.hotX, border.hotY);
    BoardArt::Draw(sprite, cx + border.offsetX, cy + border.offsetY, border.angle, scale, alpha);
    sprite->SetHotSpot(oldX, oldY);
}

struct SPathLook {
    int code;
    const char* sprite;
    float angle;
};

// Render matches each crab's picture code against this table; code 0 has no entry and draws
// nothing.
constexpr SPathLook kPathLooks[] = {
    {1, "PathTurn", kPi / 2},    {2, "PathTurn", 0},          {4, "PathTurn", kPi},       {5, "PathTurn", -kPi / 2},
    {3, "PathDirect", -kPi / 2}, {6, "PathDirect", 0},        {10, "PathPoint", 0},       {11, "PathPoint", kPi},
    {12, "PathPoint", kPi / 2},  {13, "PathPoint", -kPi / 2}, {20, "PathArrow", 0},       {21, "PathArrow", kPi},
    {22, "PathArrow", kPi / 2},  {23, "PathArrow", -kPi / 2},
};

void DrawQuad(float cx, float cy, float half, float alpha)
{
    const DWORD colour = Brannok::WhiteAt(alpha);
    // White from the board's sheet draws the same pixels as an untextured quad, in the board's batch.
    if (hgeQuadSprite* white = BoardArt::Sprite("CellWhite")) {
        // The shared sprite's colour is restored after the stretched draw, just as DrawBorder
        // restores the hot spot.
        const DWORD saved = white->GetColour();
        white->SetColour(colour);
        white->DrawStretched(cx - half, cy - half, cx + half, cy + half);
        white->SetColour(saved);
        return;
    }
    // Without the white sprite the quad is drawn untextured through HGE, and nothing is drawn when
    // there is no system.
    HGE* hge = PlayHelpers::System();
    if (!hge)
        return;
    // Value-initialising the quad leaves its texture and depth at zero, which gives a plain
    // coloured quad.
    hgeQuad quad{};
    const float xs[4] = {cx - half, cx + half, cx + half, cx - half};
    const float ys[4] = {cy - half, cy - half, cy + half, cy + half};
    for (int i = 0; i < 4; ++i) {
        quad.v[i].x = xs[i];
        quad.v[i].y = ys[i];
        quad.v[i].col = colour;
    }
    quad.blend = BLEND_DEFAULT;
    hge->Gfx_RenderQuad(&quad);
}

}  // namespace

CCellEntity::CCellEntity(CCellListener* cellListener, int cellColumn, int cellRow, int cellStyle)
    : listener(cellListener), column(cellColumn), row(cellRow), style(cellStyle)
{
    // The position is the cell's centre; OnMoved and HitTest place the rect half a size up and to
    // the left of it.
    SetPosition(column * kCellSize, row * kCellSize);
    SetRect(size, size);
}

void CCellEntity::OnMoved()
{
    CGUIEntityEx::OnMoved();
    // The rect is placed again after each move so that it stays centred on the absolute position.
    SetRectAt(GetAbsX() - size / 2, GetAbsY() - size / 2, size, size);
}

bool CCellEntity::HitTest(float px, float py)
{
    // Half-open, so a point on the line between two cells belongs to one of them only.
    const float left = GetAbsX() - size / 2, top = GetAbsY() - size / 2;
    // With size 50 and a centre at x 100, the cell covers 75 up to but not including 125, so x 125
    // belongs to the next cell.
    return px >= left && py >= top && px < left + size && py < top + size;
}

void CCellEntity::OnHover(bool entered)
{
    // A closed cell ignores the pointer entirely and its hot flag stays as it was.
    if (!open)
        return;
    hot = entered;
    if (!listener)
        return;
    if (entered)
        listener->OnCellEntered(column, row);
    else
        listener->OnCellLeft(column, row);
}

void CCellEntity::OnLeftButton(bool down)
{
    if (!open || !listener)
        return;
    if (down)
        listener->OnCellPressed(column, row);
    else
        listener->OnCellReleased(column, row);
}

void CCellEntity::Appear(float delay)
{
    // The flight starts invisible, at scale zero and turned -2.5 rad, passes (-60, 200) at nearly
    // no alpha at 0.5 s, and lands upright at its grid place at delay + 0.7 s.
    if (Brannok::CAnimationEffector* keys = BoardArt::Animate(appear, this)) {
        keys->AddKey(Track::kTrackX, 0.0f, 0.0f);
        keys->AddKey(Track::kTrackY, 0.0f, 0.0f);
        keys->AddKey(Track::kTrackScale, 0.0f, 0.0f);
        keys->AddKey(Track::kTrackAngle, 0.0f, -2.5f);
        keys->AddKey(Track::kTrackAlpha, 0.0f, 0.0f);
        keys->AddKey(Track::kTrackAlpha, 0.5f, 0.1f);
        keys->AddKey(Track::kTrackX, 0.5f, -60.0f);
        keys->AddKey(Track::kTrackY, 0.5f, 200.0f);
        const float end = delay + 0.7f;
        keys->AddKey(Track::kTrackX, end, column * kCellSize);
        keys->AddKey(Track::kTrackY, end, row * kCellSize);
        keys->AddKey(Track::kTrackScale, end, 1.0f);
        keys->AddKey(Track::kTrackAngle, end, 0.0f);
        keys->AddKey(Track::kTrackAlpha, end, 1.0f);
        BoardArt::Start(appear);
    }
    // If no effector could be made, the cell takes its place and reports at once, so the listener
    // still hears that it appeared.
    if (!appear && listener) {
        SetPosition(column * kCellSize, row * kCellSize);
        bordersShown = true;
        listener->OnCellAppeared(column, row);
    }
}

void CCellEntity::Vanish(float delay)
{
    // A second Vanish while one is running is ignored.
    if (vanish)
        return;
    // Dropping the appear flight keeps it from reporting an appearance after the cell has begun to
    // go.
    BoardArt::Drop(appear);
    if (Brannok::CAnimationEffector* keys = BoardArt::Animate(vanish, this)) {
        keys->AddKey(Track::kTrackAlpha, 0.0f, 1.0f);
        keys->AddKey(Track::kTrackAlpha, 1.0f, 1.0f);
        // A larger delay makes the fade end sooner: delay 0.3 holds full alpha until 1.0 s and
        // reaches zero at 1.7 s; any delay from 0.95 up ends it at 1.05 s.
        keys->AddKey(Track::kTrackAlpha, 2.0f - std::min(delay, 0.95f), 0.0f);
        BoardArt::Start(vanish);
    }
    // Without an effector the cell reports and dies at once.
    if (!vanish) {
        if (listener)
            listener->OnCellVanished(column, row);
        Kill();
    }
}

void CCellEntity::Select(bool on)
{
    // The grow animation restarts only when selection turns on from off, so repeated Select(true)
    // calls leave it running.
    if (on && !selected)
        selectTime = 0;
    selected = on;
}

void CCellEntity::SetBorders(const std::array<bool, 8>& n)
{
    // Order of the neighbours: left, right, up, down, up-left, up-right, down-left, down-right.
    const bool left = n[0], right = n[1], up = n[2], down = n[3];
    const bool upLeft = n[4], upRight = n[5], downLeft = n[6], downRight = n[7];
    borders.clear();
    // A side piece goes wherever the side neighbour is missing; a lone cell gets codes 1, 2, 3, 4,
    // 21, 22, 23 and 24.
    if (!left) borders.push_back(1);
    if (!right) borders.push_back(2);
    if (!up) borders.push_back(3);
    if (!down) borders.push_back(4);
    // A small corner joins the rim where the diagonal neighbour exists but the side next to it is
    // missing.
    if (upLeft && !left) borders.push_back(11);
    if (upRight && !right) borders.push_back(12);
    if (downLeft && !left) borders.push_back(13);
    if (downRight && !right) borders.push_back(14);
    // A big corner goes only where the diagonal and both sides around it are all missing.
    if (!upLeft && !left && !up) borders.push_back(21);
    if (!upRight && !right && !up) borders.push_back(22);
    if (!downLeft && !left && !down) borders.push_back(23);
    if (!downRight && !right && !down) borders.push_back(24);
}

void CCellEntity::Update(float dt)
{
    CGUIEntityEx::Update(dt);
    if (selected)
        selectTime += dt;
    // The handle is dropped after the report, so each flight reports once; borders appear only
    // after the cell has landed.
    if (BoardArt::IsDone(appear)) {
        BoardArt::Drop(appear);
        bordersShown = true;
        if (listener)
            listener->OnCellAppeared(column, row);
    }
    // The report comes before Kill, so the listener hears of the cell while it still exists.
    if (BoardArt::IsDone(vanish)) {
        BoardArt::Drop(vanish);
        if (listener)
            listener->OnCellVanished(column, row);
        Kill();
    }
}

void CCellEntity::Render()
{
    const float cx = GetAbsX(), cy = GetAbsY(), angle = GetAbsAngle(), scale = GetAbsScaleX(), a = GetAbsAlpha();
    // Styles 2 and 5 pick other looks; every other style draws the first.
    const char* look = style == 2 ? "Cell2" : style == 5 ? "Cell3" : "Cell1";
    BoardArt::Draw(BoardArt::Sprite(look), cx, cy, angle, scale, a);
    if (bordersShown) {
        for (int code : borders) {
            for (const SBorderLook& border : kBorderLooks) {
                if (border.code == code)
                    DrawBorder(border, cx, cy, scale, a);
            }
        }
    }
    if (hot)
        DrawQuad(cx, cy, size / 2 * scale, kHotAlpha * a);
    if (marked)
        DrawQuad(cx, cy, size / 2 * scale, kMarkedAlpha * a);
    for (int crab = 0; crab < kCrabs; ++crab) {
        for (const SPathLook& path : kPathLooks) {
            // Each crab can add a path picture turned by its table angle.
            if (path.code == pathPictures[static_cast<size_t>(crab)] && path.code != 0)
                BoardArt::Draw(BoardArt::Sprite(path.sprite), cx, cy, angle + path.angle, scale, a);
        }
    }
    if (selected) {
        // The selection frame shrinks from scale 1.5 to 1.0 over 0.1 s and fades in over 0.05 s;
        // it ignores the cell's own angle and scale.
        const float grow = std::min(1.0f, selectTime / kSelectGrow);
        BoardArt::Draw(BoardArt::Sprite("CellSelect"), cx, cy, 0, 1.5f - 0.5f * grow,
                       a * std::min(1.0f, selectTime / (kSelectGrow / 2)));
        if (hgeFrameAnimation* ring = BoardArt::Animation("CellSelectAnim")) {
            // The ring runs through 8 frames at 12 frames a second.
            ring->SetFrame(static_cast<int>(selectTime * 12.0f) % 8);
            BoardArt::Draw(ring, cx, cy, 0, 1.0f, a);
        }
    }
}

}  // namespace TarnFramework

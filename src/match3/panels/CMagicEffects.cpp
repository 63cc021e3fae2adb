/** @file CMagicEffects.cpp Trident, Fortune's smile, Clock, Wrath and Tsunami acting on the board. */
#include "match3/panels/CMagicEffects.h"

#include "manager/CGameManager.h"
#include "manager/ErrorReport.h"
#include "match3/BoardArt.h"
#include "match3/CItemEntity.h"
#include "match3/CMatch3Field.h"
#include "match3/CMatch3Rules.h"
#include "match3/panels/CFlame.h"
#include "match3/panels/CMagicEntity.h"
#include "match3/panels/CMagicPanel.h"
#include "match3/panels/PanelArt.h"
#include "play/PlayHelpers.h"
#include "profiles/SPlayerInfo.h"

#include "Engine/CSpriteEntity.h"
#include "Engine/Effectors/CAnimationEffector.h"

#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace TarnFramework {

namespace {

constexpr int kMagicPoints = 5;
constexpr float kShockDepth = 10.0f;
constexpr float kFlameDepth = 25.0f;
constexpr float kWaveDepth = 15.0f;
constexpr float kWaveSpeed = 600.0f;
// Enough draws to find the items on any board that fits the screen; past them the rest are taken in order.
constexpr int kMaxDraws = 20000;

// Trident and Fortune's smile both mark their items with this shock, centred on the item itself.
void TridentShock(Brannok::CEntity* item)
{
    PanelArt::Shock(item, 0.0f, 0.0f, kShockDepth, 8.0f, 0.3f, 0.2f, 0.5f);
}

void ClockFlash(CMatch3Field& field, float screenX, float screenY)
{
    // The screen point becomes field-local, since the wave and the burst are made children of the
    // field.
    const float x = screenX - field.GetAbsX(), y = screenY - field.GetAbsY();
    PanelArt::Blastwave(&field, x, y, kWaveDepth);
    BoardArt::Burst(&field, x, y, kWaveDepth, "Part03", "data\\Particle\\mapbonus.psi", 2.0f);
}

}  // namespace

// Picks the effect by the magic's name; an unknown name is reported and returns false. The sound
// plays only when an effect actually acted.
bool CMagicEffects::Apply(CMatch3Field& field, CMagicPanel& panel, CMagicEntity& magic, int c, int r)
{
    const std::string& name = magic.GetName();
    const int level = magic.Level();
    bool applied = false;
    if (name == "MAGIC_TRIDENT") {
        applied = Trident(field, level, c, r);
    } else if (name == "MAGIC_FORTUNE_SMILE") {
        applied = FortuneSmile(field, level);
    } else if (name == "MAGIC_CLOCK") {
        applied = Clock(field, level);
    } else if (name == "MAGIC_WRATH") {
        applied = Wrath(field, level, c, r);
    } else if (name == "MAGIC_TSUNAMI") {
        applied = Tsunami(field, panel);
    } else {
        ReportError("Invalid magic", "pMagicPanel->m_vecMagic[index]->GetName()", name);
        return false;
    }
    if (applied)
        PlayHelpers::PlaySound("MagicUse");
    return applied;
}

bool CMagicEffects::Trident(CMatch3Field& field, int level, int c, int r)
{
    // Aimed at a cell that is not regular, the trident does nothing and returns false, so the
    // magic goes back full.
    if (!CMatch3Rules::IsRegular(field, c, r))
        return false;
    std::vector<std::pair<int, int>> targets = {{c, r}};
    // Reach is the level in each of four directions: level 0 skips its only step and takes the
    // aimed cell alone; level 2 takes up to 9 cells. Each cell that is not regular is dropped by
    // itself.
    for (int d = -level; d <= level; ++d) {
        if (d == 0)
            continue;
        for (const auto& p : {std::pair{c + d, r}, std::pair{c, r + d}})
            if (CMatch3Rules::IsRegular(field, p.first, p.second))
                targets.push_back(p);
    }
    TridentShock(field.GetItem(c, r));
    for (const auto& [column, row] : targets) {
        CItemEntity* item = field.GetItem(column, row);
        // Each target is paid for at once with 5 points, and its destruction is left to
        // KillItemLater.
        field.PayForMagic(item->kind, 1, kMagicPoints);
        field.KillItemLater(item);
    }
    return true;
}

bool CMagicEffects::FortuneSmile(CMatch3Field& field, int level)
{
    std::vector<std::pair<int, int>> regular;
    for (int r = 0; r < field.rows; ++r)
        for (int c = 0; c < field.columns; ++c)
            if (CMatch3Rules::IsRegular(field, c, r))
                regular.emplace_back(c, r);
    // A board with nothing to take would make the draws below go on for ever: the magic waits for a better moment.
    if (regular.empty())
        return false;
    const int count = static_cast<int>(regular.size());
    // With 40 regular cells, level 0 wants 40/10+1 = 5 items and any other level 40/5+1 = 9, never
    // more than there are.
    const int wanted = std::min(count, level == 0 ? count / 10 + 1 : count / 5 + 1);
    std::set<std::pair<int, int>> chosen;
    // Random cells are drawn; the set drops repeats, so a cell drawn twice counts once.
    for (int draw = 0; draw < kMaxDraws && static_cast<int>(chosen.size()) < wanted; ++draw) {
        const int c = BoardArt::RandomInt(0, field.columns);
        const int r = BoardArt::RandomInt(0, field.rows);
        if (CMatch3Rules::IsRegular(field, c, r))
            chosen.emplace(c, r);
    }
    // Any still missing are taken in reading order; since wanted never exceeds the regular cells,
    // the set always reaches it.
    for (size_t i = 0; i < regular.size() && static_cast<int>(chosen.size()) < wanted; ++i)
        chosen.insert(regular[i]);
    for (const auto& [c, r] : chosen) {
        CItemEntity* item = field.GetItem(c, r);
        TridentShock(item);
        field.PayForMagic(item->kind, 1, kMagicPoints);
        field.KillItemLater(item);
    }
    return true;
}

bool CMagicEffects::Clock(CMatch3Field& field, int level)
{
    auto player = GetGameManager().GetCurrentPlayer();
    // A timed player gets seconds back; with no current player or an untimed one the magic gives
    // score and clears the hint targets instead.
    if (player && !player->untimed) {
        field.GiveTimeBack(level == 0 ? 30.0f : 45.0f);
        ClockFlash(field, 110.0f, 30.0f);
        return true;
    }
    GetGameManager().AddScore(level == 0 ? 200 : 300);
    ClockFlash(field, 210.0f, 30.0f);
    std::vector<SBoardPos> targets;
    field.HintTargets(targets);
    for (const SBoardPos& p : targets) {
        CItemEntity* item = field.GetItem(p.column, p.row);
        // Items already going, doomed, busy or moving are skipped, so none is paid for or
        // destroyed twice.
        if (!item || item->dying || item->doomed || item->IsBusy() || item->IsMoving())
            continue;
        PanelArt::Blastwave(&field, item->x, item->y, kWaveDepth);
        // The hint items are paid with 0 points, since the score above is the reward.
        field.PayForMagic(item->kind, 1, 0);
        item->Destroy();
    }
    return true;
}

bool CMagicEffects::Wrath(CMatch3Field& field, int level, int c, int r)
{
    if (!CMatch3Rules::IsRegular(field, c, r))
        return false;
    // Level 0 sends two flames along the row; any other level sends four, adding up and down the
    // column.
    std::vector<char> directions = {'L', 'R'};
    if (level != 0) {
        directions.push_back('U');
        directions.push_back('D');
    }
    for (char direction : directions) {
        auto* flame = new CFlame(c, r, direction);
        flame->SetParent(&field);
        flame->SetDepth(kFlameDepth);
        // Each flame is a child of the field and handed over here; it runs and burns on its own
        // after Apply returns.
        PlayHelpers::AdoptEntity(flame);
    }
    return true;
}

bool CMagicEffects::Tsunami(CMatch3Field& field, CMagicPanel& panel)
{
    for (int r = 0; r < field.rows; ++r) {
        for (int c = 0; c < field.columns; ++c) {
            // Cells holding a stone keep their item; only regular cells without one are replaced.
            if (field.GetStone(c, r) || !CMatch3Rules::IsRegular(field, c, r))
                continue;
            CItemEntity* old = field.GetItem(c, r);
            const float distance = std::hypot(old->x - panel.x, old->y - panel.y);
            // The old item's listener is cleared, the item killed and its slot emptied before
            // CreateCasual fills the same cell.
            old->listener = nullptr;
            old->Kill();
            field.items(c, r) = nullptr;
            if (CItemEntity* fresh = field.CreateCasual(c, r, field.RandomToken()))
                fresh->Appear(distance / kWaveSpeed);
        }
    }
    Brannok::CSpriteEntity* wave = PanelArt::AddSprite(&field, "Blastwave", kWaveDepth);
    if (wave) {
        wave->SetPosition(panel.x, panel.y);
        wave->SetScale(0.0f);
        auto* grow = BoardArt::NewAnimation(wave);
        // The wave grows from scale 0 to 15 over one time unit, stays opaque until 0.7, then fades
        // to nothing; it is removed after 1.5.
        grow->AddKey(Brannok::CAnimationEffector::Track::kTrackScale, 0.0f, 0.0f);
        grow->AddKey(Brannok::CAnimationEffector::Track::kTrackScale, 1.0f, 15.0f);
        grow->AddKey(Brannok::CAnimationEffector::Track::kTrackAlpha, 0.0f, 1.0f);
        grow->AddKey(Brannok::CAnimationEffector::Track::kTrackAlpha, 0.7f, 1.0f);
        grow->AddKey(Brannok::CAnimationEffector::Track::kTrackAlpha, 1.0f, 0.0f);
        BoardArt::Start(grow);
        PanelArt::RemoveLater(wave, 1.5f);
    }
    return true;
}

}  // namespace TarnFramework

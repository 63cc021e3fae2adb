/** @file CFieldScreen.cpp Counting time, paying the time left into the score and releasing collectables. */
#include "fields/CFieldScreen.h"

#include "fields/CArtefactEntity.h"
#include "fields/TypeContent.h"
#include "manager/CGameManager.h"
#include "play/CFieldListener.h"
#include "play/PlayHelpers.h"
#include "profiles/SFieldRecord.h"

#include "Engine/CLog.h"
#include "Engine/CScreenEntity.h"
#include "Engine/EntityManager.h"

#include <algorithm>
#include <cmath>

namespace TarnFramework {

namespace {

// A life pickup still flies as a heart while temp lives are at most this; above it, the pickup
// pays coins instead.
constexpr int kMaxTempLivesForHeart = 8;
// Where surplus lives and fish pay out; both sit by the coin counter.
constexpr float kLifeCoinsX = 580, kLifeCoinsY = 25;
constexpr float kHeartX = 750, kHeartY = 550;
// Resources, fish coins and surplus lives share one trail; the heart has its own.
constexpr const char* kTrailSprite = "Part01";
constexpr const char* kTrailFile = "data\\Particle\\trail02.psi";
constexpr const char* kHeartTrailSprite = "Part02";
constexpr const char* kHeartTrailFile = "data\\Particle\\trail01r.psi";

// A single opener shared by every field screen; while it is empty, a new fish is only logged.
CFieldScreen::NewFishOpener& FishOpener()
{
    static CFieldScreen::NewFishOpener opener;
    return opener;
}

}  // namespace

// With no current player, play counts as untimed. Timed play drives score ticks, time use, skip
// charge and whether life pickups become hearts.
bool IsTimedPlay()
{
    auto player = GetGameManager().GetCurrentPlayer();
    return player && !player->untimed;
}

CFieldScreen::CFieldScreen(const std::string& entityName, CFieldListener* fieldListener) : listener(fieldListener)
{
    name = entityName;
}

// The previous opener is returned so the caller can put it back later.
CFieldScreen::NewFishOpener CFieldScreen::SetNewFishOpener(NewFishOpener opener)
{
    NewFishOpener previous = std::move(FishOpener());
    FishOpener() = std::move(opener);
    return previous;
}

void CFieldScreen::Update(float dt)
{
    if (refilling) {
        // The bar climbs at timeLimit per second, so a refill from -timeLimit to 0 takes one
        // second whatever the limit.
        barOffset += dt * timeLimit;
        if (barOffset >= 0) {
            barOffset = 0;
            refilling = false;
        }
    }
    if (!counting)
        return;
    // The bar falls at the same rate toward the unused time. For example, a limit of 60 with 45
    // used gives target -15, reached after 0.25 seconds.
    barOffset -= dt * timeLimit;
    scoreSoundTime += dt;
    const bool timed = IsTimedPlay();
    if (scoreSoundTime >= scoreSoundInterval) {
        if (timed)
            PlayHelpers::PlaySound("ScoreCnt");
        scoreSoundTime = 0;
    }
    // At least one point is added per frame while counting, even when dt × kBonusPerSecond rounds
    // down to 0.
    if (timed)
        GetGameManager().AddScore(std::max(1, static_cast<int>(dt * kBonusPerSecond)));
    // "At or past": with a limit of 0 the offset never moves, and the level must still end.
    const float target = -(timeLimit - timeUsed);
    if (barOffset <= target) {
        barOffset = target;
        counting = false;
        if (listener)
            listener->OnLevelFinished();
    }
}

void CFieldScreen::Finish()
{
    if (listener)
        listener->OnFieldClosed();
}

bool CFieldScreen::IsLevelComplete() { return false; }

// Only time used strictly beyond the limit counts as out.
bool CFieldScreen::IsTimeOut() { return timeLimit < timeUsed; }

// Starts the refill animation from an empty bar.
void CFieldScreen::SetTimeLimit(float seconds)
{
    timeLimit = seconds;
    barOffset = -seconds;
    refilling = true;
}

// Time counts only in timed play and while no other window covers the field.
void CFieldScreen::AddTimeUsed(float dt)
{
    if (IsTimedPlay() && !WindowOver())
        timeUsed += dt;
}

// True when the manager holds a live, non-closing screen that is not this field or one of its
// ancestors.
bool CFieldScreen::WindowOver() const
{
    Brannok::EntityManager* manager = GetManager();
    if (!manager)
        return false;
    for (const Brannok::CEntity* screen : manager->GetScreens()) {
        const auto* window = dynamic_cast<const Brannok::CScreenEntity*>(screen);
        // A window on its way out no longer hides anything.
        if (!window || window->dead || window->closing)
            continue;
        // Nor does the screen that holds this field.
        bool holdsField = false;
        for (const Brannok::CEntity* up = this; up && !holdsField; up = up->parent)
            holdsField = up == window;
        if (!holdsField)
            return true;
    }
    return false;
}

void CFieldScreen::CountTimeBonus()
{
    // Refilling and counting together would cancel out and the level would never end.
    refilling = false;
    counting = true;
    scoreSoundTime = 0;
    // Counting starts from at most 0, the full-bar position.
    barOffset = std::min(barOffset, 0.0f);
}

// Using the whole limit makes the target 0, so a following bonus count ends at once and pays only
// its first frame.
void CFieldScreen::DrainTime()
{
    timeUsed = timeLimit;
    refilling = false;
}

// The artefact is launched only after the manager has adopted it, as Launch requires; a failed
// adoption gives null.
CArtefactEntity* CFieldScreen::Release(float fromX, float fromY, int content, const char* sprite, float toX,
                                       float toY, const char* trailSprite, const char* trailFile)
{
    auto* artefact = new CArtefactEntity(hgeVector(fromX, fromY), hgeVector(toX, toY), content, sprite);
    if (!PlayHelpers::Adopt(artefact))
        return nullptr;
    artefact->Launch(trailSprite, trailFile);
    return artefact;
}

CArtefactEntity* CFieldScreen::AnalysisContent(const Brannok::CEntity& source, int content, int)
{
    // A skipped field releases nothing.
    if (skipped)
        return nullptr;
    const float fromX = source.GetAbsX(), fromY = source.GetAbsY();
    CGameManager& manager = GetGameManager();
    if (content >= CONTENT_COIN_FIRST && content <= CONTENT_JEWEL_LAST) {
        static constexpr const char* kSprites[] = {"JewelCoin", "JewelCoral", "JewelJewel"};
        // For example, content 7 gives kind 1: sprite "JewelCoral", flying to the position for
        // RES_COIN + 1.
        const int kind = (content - 1) / 5;
        hgeVector to = manager.GetScrResourcePos(static_cast<RES_TYPE>(RES_COIN + kind));
        return Release(fromX, fromY, content, kSprites[kind], to.x, to.y, kTrailSprite, kTrailFile);
    }
    if (content >= CONTENT_FISH_FIRST && content <= CONTENT_FISH_COINS) {
        const int kind = content - CONTENT_FISH_FIRST;
        // A fish that AddFishToTemp accepts is greeted by the opener and does not fly. The
        // fish-coins content and any other fish fly one coin to the coin counter.
        if (content != CONTENT_FISH_COINS && manager.AddFishToTemp(kind)) {
            if (FishOpener())
                FishOpener()(kind, fromX, fromY);
            else
                Brannok::GetLog().Info("New fish " + std::to_string(kind) + " found; no screen greets it yet");
            return nullptr;
        }
        hgeVector to = manager.GetScrResourcePos(RES_COIN);
        return Release(fromX, fromY, CONTENT_COIN_FIRST, "JewelCoin", to.x, to.y, kTrailSprite, kTrailFile);
    }
    if (content == CONTENT_LIFE) {
        // Untimed play, or more than kMaxTempLivesForHeart temp lives, turns the life into a coin
        // flown to the life-coins point.
        if (!IsTimedPlay() || manager.GetTempData().lives > kMaxTempLivesForHeart)
            return Release(fromX, fromY, CONTENT_COIN_FIRST, "JewelCoin", kLifeCoinsX, kLifeCoinsY, kTrailSprite,
                           kTrailFile);
        return Release(fromX, fromY, CONTENT_LIFE, "Heart", kHeartX, kHeartY, kHeartTrailSprite, kHeartTrailFile);
    }
    return nullptr;
}

void CFieldScreen::FillRecord(SFieldRecord& record) const
{
    // Collectables still in flight are credited first, so the snapshot includes what they carry.
    CArtefactEntity::DeliverAll();
    CGameManager& manager = GetGameManager();
    const STempData& temp = manager.GetTempData();
    record.skipped = skipped ? 1 : 0;
    record.fieldX = x;
    record.fieldY = y;
    record.timeLimit = timeLimit;
    record.timeUsed = timeUsed;
    // Skip charge is recorded only in untimed play; timed play stores 0.
    record.skipCharge = IsTimedPlay() ? 0.0f : skipCharge;
    record.reserved = 0;
    // Snapshot order: lives, score, coins, jewels, corals, then power-up slots, power-up depths,
    // tools and fish. RestoreBase reads it back in the same order.
    auto out = record.tempSnapshot.begin();
    for (int32_t value : {temp.lives, temp.score, temp.coins, temp.jewels, temp.corals})
        *out++ = value;
    out = std::copy(temp.powerupSlots.begin(), temp.powerupSlots.end(), out);
    out = std::copy(temp.powerupDepths.begin(), temp.powerupDepths.end(), out);
    out = std::copy(temp.tools.begin(), temp.tools.end(), out);
    std::copy(temp.fish.begin(), temp.fish.end(), out);
    auto level = manager.GetCurrentLevel();
    // Without a current level, the record says level 1.
    record.levelNumber = level ? level->number : 1;
}

void CFieldScreen::RestoreBase(const SFieldRecord& record)
{
    skipped = record.skipped != 0;
    SetPosition(record.fieldX, record.fieldY);
    timeLimit = record.timeLimit;
    timeUsed = record.timeUsed;
    // The bar is shown full at once, with no refill animation.
    barOffset = 0;
    refilling = false;
    skipCharge = IsTimedPlay() ? 0.0f : record.skipCharge;
    CGameManager& manager = GetGameManager();
    STempData& temp = manager.GetTempData();
    auto in = record.tempSnapshot.begin();
    for (int32_t* value : {&temp.lives, &temp.score, &temp.coins, &temp.jewels, &temp.corals})
        *value = *in++;
    // Values from a profile on disk: held inside the counters' ranges.
    temp.lives = std::clamp(temp.lives, 0, CGameManager::kMaxLives);
    temp.score = std::clamp(temp.score, 0, CGameManager::kMaxScore);
    for (int32_t* value : {&temp.coins, &temp.jewels, &temp.corals})
        *value = std::clamp(*value, 0, CGameManager::kMaxResource);
    for (auto* array : {&temp.powerupSlots, &temp.powerupDepths}) {
        // Each array takes as many values as it holds, and the read position advances past them,
        // so the order of FillRecord is followed.
        std::copy(in, in + static_cast<long>(array->size()), array->begin());
        in += static_cast<long>(array->size());
    }
    std::copy(in, in + static_cast<long>(temp.tools.size()), temp.tools.begin());
    in += static_cast<long>(temp.tools.size());
    std::copy(in, in + static_cast<long>(temp.fish.size()), temp.fish.begin());
    // A restored skipped field asks the game manager to skip again.
    if (skipped)
        manager.skipRequest = true;
}

}  // namespace TarnFramework

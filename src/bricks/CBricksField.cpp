/** @file CBricksField.cpp Pairs, chains, hints, the end of a tile-pair level and its record. */
#include "bricks/CBricksField.h"

#include "bricks/CBrickEntity.h"
#include "bricks/SBricksRecord.h"
#include "dialogs/CHintScreen.h"
#include "fields/CArtefactEntity.h"
#include "entities/CTextEntityEx.h"
#include "entities/ChildTimer.h"
#include "fields/FloatingScore.h"
#include "manager/CGameManager.h"
#include "match3/BoardArt.h"
#include "play/CFieldListener.h"

#include "Engine/CLog.h"
#include "Engine/Effectors/CTimer.h"
#include "Engine/EntityManager.h"

#include <algorithm>
#include <cstdlib>

namespace TarnFramework {

namespace {

// Layer of the floating chain text, so it draws above the tiles.
constexpr float kTextLayer = 13.0f;

// Picture tokens 1 to 5; the token's current animation, or the board's own art for its kind.
std::string PictureAnimation(int picture)
{
    static constexpr const char* kBoardArt[] = {"TokenCoin", "TokenCoral", "TokenJewel", "TokenPowerup", "TokenLife"};
    // Numbers outside 1 to 5 get an empty name, so no picture art is found.
    if (picture < 1 || picture > 5)
        return {};
    auto token = GetGameManager().GetCurrToken(static_cast<RES_TYPE>(picture));
    // The token's animation is used only when the board art knows that name; otherwise the fixed
    // name for the picture is used.
    if (token && BoardArt::Animation(token->anim))
        return token->anim;
    return kBoardArt[picture - 1];
}

const char* ChainWord(int points)
{
    // For example, 30 points shows a number alone, 50 shows GREAT, 70 EXCELLENT, and 80 or more
    // INCREDIBLE.
    if (points < 40)
        return nullptr;
    if (points < 60)
        return "GREAT";
    if (points < 80)
        return "EXCELLENT";
    return "INCREDIBLE";
}

}  // namespace

CBricksField::CBricksField(const std::string& entityName, CFieldListener* fieldListener)
    : CFieldScreen(entityName, fieldListener)
{
    // The rows are set in the constructor, so the tutorial has them before Build or RestoreRecord
    // asks for help pages.
    SetTutorialRows();
}

void CBricksField::Build(const SBricksLevel& level)
{
    SetPosition(level.x, level.y);
    for (const SBrickRecord& placed : level.bricks)
        AddBrick(placed);
    helpPages.insert(helpPages.end(), level.help.begin(), level.help.end());
    SetTimeLimit(level.timeLimit);
    // The timers start after the tiles exist, so the first hint has tiles to search.
    StartTimers();
}

void CBricksField::StartTimers()
{
    Brannok::EntityManager* manager = GetManager();
    if (!manager)
        return;
    auto& chainClock = manager->Create<Brannok::CTimer>(kChainTimer, this);
    chainClock.SetParent(this);
    chainClock.AddEvent(kFirstEvent, kChainTime);
    // The chain clock loops, firing once per kChainTime; each firing ends the current chain in
    // OnTimer.
    chainClock.mode = Brannok::kRunLoop;
    chainClock.Resume();
    chainTimer = &chainClock;
    auto& hintClock = manager->Create<Brannok::CTimer>(kHintTimer, this);
    hintClock.SetParent(this);
    hintClock.AddEvent(kFirstEvent, kHintShow);
    hintClock.AddEvent(kSecondEvent, kHintStop);
    // One loop of kHintLength holds both events: the shake starts at kHintShow and stops at
    // kHintStop.
    hintClock.length = kHintLength;
    hintClock.mode = Brannok::kRunLoop;
    hintClock.Resume();
    hintTimer = &hintClock;
}

CBrickEntity* CBricksField::AddBrick(const SBrickRecord& placed)
{
    Brannok::EntityManager* manager = GetManager();
    if (!manager)
        return nullptr;
    auto& brick = manager->Create<CBrickEntity>(this, placed.picture, placed.content,
                                                placed.content ? std::string() : PictureAnimation(placed.picture));
    brick.SetParent(this);
    brick.SetPosition(placed.x, placed.y);
    brick.SetDepth(placed.depth);
    // Enter comes after position and depth, so the home point and cover test use the placed spot.
    brick.Enter();
    // bricks and placements share indices. OnBrickRemoved erases both at one offset, and GetRecord
    // relies on this.
    bricks.emplace_back(&brick);
    placements.push_back(placed);
    return &brick;
}

std::vector<CBrickEntity*> CBricksField::GetBricks() const { return Brannok::GetAll(bricks); }

CBrickEntity* CBricksField::GetFirst() const { return first.Get(); }
CBrickEntity* CBricksField::GetSecond() const { return second.Get(); }

// The level is complete only once every tile has reported its removal, not when the last pair
// starts.
bool CBricksField::IsLevelComplete() { return bricks.empty(); }

void CBricksField::RestartHint()
{
    if (hintTimer)
        hintTimer->Resume();
}

void CBricksField::StopShaking()
{
    for (const auto& brick : bricks)
        if (brick)
            brick->StopShake();
}

void CBricksField::OnBrickClicked(CBrickEntity& brick)
{
    // Nothing turns once the level is decided or closing.
    if (!running)
        return;
    if (brick.content != 0) {
        // A content tile's contents are taken as it is pressed, with -1 as the last argument, and
        // the tile then removes itself once up.
        AnalysisContent(brick, brick.content, -1);
        brick.TurnUp();
    } else if (!first) {
        first = &brick;
        brick.TurnUp();
        // The first pick returns before the hint restarts, so a shaking hint keeps shaking until
        // the second pick.
        return;
    } else if (!second) {
        second = &brick;
        brick.TurnUp();
    }
    RestartHint();
    StopShaking();
}

void CBricksField::OnBrickRemoved(CBrickEntity& brick)
{
    auto found = std::find(bricks.begin(), bricks.end(), &brick);
    if (found != bricks.end()) {
        // The placement is erased first, while found is still valid for the offset.
        placements.erase(placements.begin() + (found - bricks.begin()));
        bricks.erase(found);
    }
    if (first == &brick)
        first = nullptr;
    if (second == &brick)
        second = nullptr;
    // This counts down only the removals started by Finish; a negative value is left alone.
    if (closingCount > 0)
        --closingCount;
}

void CBricksField::CheckPair()
{
    // A pair is judged only when both tiles are fully face up, after the face-up delay.
    if (!first || !second || first->state != CBrickEntity::kFaceUp || second->state != CBrickEntity::kFaceUp)
        return;
    if (first->picture == second->picture) {
        RemovePair();
    } else {
        first->TurnDown();
        second->TurnDown();
        // A mismatch breaks the chain and frees both picks.
        chain = 0;
        first = second = nullptr;
    }
    RestartHint();
}

void CBricksField::RemovePair()
{
    CBrickEntity* a = first.Get();
    CBrickEntity* b = second.Get();
    // The picks are cleared before removal, so CheckPair cannot see this pair again on a later
    // frame.
    first = second = nullptr;
    a->Remove();
    b->Remove();
    if (chainTimer)
        chainTimer->Resume();
    ++chain;
    // Each pair in an unbroken chain pays more: the third pair in a row pays three times the
    // first.
    const int points = kPointsPerChain * chain;
    CGameManager& manager = GetGameManager();
    manager.AddScore(points);
    // Only coins, corals and jewels have a counter; the other pictures pay in score alone.
    if (a->picture >= RES_COIN && a->picture <= RES_JEWEL)
        manager.IncResource(static_cast<RES_TYPE>(a->picture), chain);
    // The text appears at the second tile's resting point.
    Announce(points, b->HomeX(), b->HomeY());
}

void CBricksField::Announce(int points, float px, float py)
{
    announcement = FloatingScore::Text(ChainWord(points), points);
    if (CTextEntityEx* label = FloatingScore::Show(*this, announcement, px, py))
        label->SetLayer(kTextLayer);
}

bool CBricksField::FindMove(std::vector<CBrickEntity*>* found) const
{
    std::vector<CBrickEntity*> candidates;
    for (CBrickEntity* brick : GetBricks()) {
        // A tile still being removed counts as a move, with nothing written to found. The level is
        // then not lost mid-removal, and the hint gets an empty move.
        if (brick->dying)
            return true;
        if (brick->IsFree())
            candidates.push_back(brick);
    }
    while (!candidates.empty()) {
        // A random candidate is tried each time, so hints vary. A picked tile with no free partner
        // is dropped, and the search goes on among the rest.
        const size_t pick = static_cast<size_t>(std::rand()) % candidates.size();
        CBrickEntity* picked = candidates[pick];
        if (picked->content != 0) {
            if (found)
                *found = {picked};
            return true;
        }
        for (CBrickEntity* other : candidates) {
            if (other != picked && other->content == 0 && other->picture == picked->picture) {
                if (found)
                    *found = {picked, other};
                return true;
            }
        }
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return false;
}

void CBricksField::OnTimer(int timerId, int eventId)
{
    if (timerId == kChainTimer) {
        // Each firing of the chain clock ends the chain, whatever its length.
        chain = 0;
        // A decided level must not start its HUD again.
        if (running && listener)
            listener->OnFieldStarted();
    } else if (timerId == kHintTimer && eventId == kFirstEvent && running) {
        std::vector<CBrickEntity*> move;
        if (FindMove(&move)) {
            for (CBrickEntity* brick : move)
                brick->StartShake();
            // The hint tutorial is shown only for a pair, when it is due and no hint screen is
            // open.
            if (move.size() == 2 && tutorial.IsDue(kHelpHint) && !HintOnScreen())
                tutorial.Show(kHelpHint, PairArrows(move));
        }
    } else if (timerId == kHintTimer && eventId == kSecondEvent) {
        StopShaking();
    } else if (timerId == kCloseTimer) {
        // The close timer is killed and cleared before the listener is told, so the close is
        // reported once.
        if (closeTimer) {
            closeTimer->Kill();
            closeTimer = nullptr;
        }
        if (listener)
            listener->OnFieldClosed();
    }
}

bool CBricksField::HintOnScreen() const { return CHintScreen::IsOpen(GetManager()); }

CTutorial::SArrows CBricksField::PairArrows(const std::vector<CBrickEntity*>& pair)
{
    // The arrows point at the absolute positions of both tiles, so the list must hold two.
    return {pair[0]->GetAbsX(), pair[0]->GetAbsY(), pair[1]->GetAbsX(), pair[1]->GetAbsY()};
}

void CBricksField::RunHelp()
{
    if (!helpParsed) {
        // Help waits until every tile has grown in; the pages are asked for only once.
        if (std::any_of(bricks.begin(), bricks.end(), [](const auto& b) { return b && b->IsAppearing(); }))
            return;
        helpParsed = true;
        tutorial.Ask(helpPages);
    }
    // The tutorial runs each frame, but not while a hint screen is open.
    if (!HintOnScreen())
        tutorial.Run();
}

void CBricksField::SetTutorialRows()
{
    using Answer = CTutorial::Answer;
    using Arrows = CTutorial::SArrows;
    tutorial.SetRows({
        {kHelpPair, "destroy_object", "HELP_BRICK", [this](Arrows& arrows) {
             std::vector<CBrickEntity*> move;
             // A lone content move cannot be drawn with pair arrows, so the pair help is dropped.
             if (!FindMove(&move) || move.size() != 2)
                 return Answer::Drop;
             arrows = PairArrows(move);
             return Answer::Show;
         }},
        // A player without a clock has nothing to hurry for.
        {kHelpTime, "time_bricks", "HELP_TIME", [this](Arrows& arrows) {
             if (!IsTimedPlay())
                 return Answer::Drop;
             arrows = {kTimeHelpX, kTimeHelpY};
             return Answer::Show;
         }},
        // Shown by the hint timer, over the pair it shakes.
        {kHelpHint, "bricks_help", "HELP_BRICK_PAIR", [](Arrows&) { return Answer::Wait; }},
    });
}

void CBricksField::Lose(const std::string& reason)
{
    // The level stops before the listener is told, so Update moves on to closing.
    running = false;
    if (!listener)
        return;
    // With lives left only a life is lost; with none the game is over.
    if (GetGameManager().GetTempData().lives != 0)
        listener->OnLifeLost(reason);
    else
        listener->OnGameOver();
}

void CBricksField::Update(float dt)
{
    CFieldScreen::Update(dt);
    if (!running) {
        // The close timer starts once no removal started by Finish is still running. Setting -2
        // stops both this branch and Finish from running again.
        if (closingCount == 0 && !closeTimer) {
            closeTimer = StartChildTimer(*this, this, kCloseTimer, {{kFirstEvent, kCloseDelay}});
            // Counted once: the timer is the only news from here on.
            closingCount = -2;
        }
        return;
    }
    // Time is counted only while the level runs.
    AddTimeUsed(dt);
    CGameManager& manager = GetGameManager();
    if (manager.skipRequest) {
        manager.skipRequest = false;
        skipped = true;
        // A skip removes every live tile, and content tiles release their contents as if turned.
        // The level then ends as complete once all the removals report.
        for (CBrickEntity* brick : GetBricks()) {
            if (brick->dying)
                continue;
            if (brick->content != 0)
                AnalysisContent(*brick, brick->content, -1);
            brick->Remove();
        }
        first = second = nullptr;
    }
    CheckPair();
    RunHelp();
    // While an artefact is flying, the checks for completion, time-out and no move all wait.
    if (!CArtefactEntity::InFlight().empty())
        return;
    // Completion is checked before the time limit, so clearing the last tile on the final tick
    // wins.
    if (IsLevelComplete()) {
        running = false;
        if (listener)
            listener->OnLevelComplete();
        return;
    }
    if (timeLimit > 0 && IsTimedPlay() && IsTimeOut()) {
        // The time used is clamped to the limit, so it never shows more than the limit.
        timeUsed = timeLimit;
        Lose("TIME_OUT");
        return;
    }
    // FindMove is true while any tile is dying, so a loss waits until the removals have ended.
    if (!FindMove())
        Lose("NO_COMBINATION");
}

void CBricksField::Finish()
{
    // Finish does nothing while its removals are counting (0 or more) or once closing has begun
    // (-2).
    if (closingCount >= 0 || closingCount == -2)
        return;
    closingCount = 0;
    for (CBrickEntity* brick : GetBricks()) {
        if (!brick->dying) {
            brick->Remove();
            // Each started removal is counted. OnBrickRemoved counts down, and Update starts the
            // close timer at zero; with no live tiles, the count is 0 at once.
            ++closingCount;
        }
    }
    running = false;
}

std::shared_ptr<SFieldRecord> CBricksField::GetRecord()
{
    auto record = std::make_shared<SBricksRecord>();
    FillRecord(*record);
    for (size_t i = 0; i < bricks.size(); ++i) {
        const CBrickEntity* brick = bricks[i].Get();
        // A pair being removed is paid already, and a turned content tile has released what it held.
        if (!brick || brick->dying || (brick->content != 0 && brick->state != CBrickEntity::kFaceDown))
            continue;
        // The same index gives the tile's original placement, because the two lists are kept in
        // step.
        record->bricks.push_back(placements[i]);
    }
    return record;
}

void CBricksField::RestoreRecord(const std::shared_ptr<SFieldRecord>& record)
{
    auto stored = std::dynamic_pointer_cast<SBricksRecord>(record);
    if (!stored) {
        // A record of the wrong kind is logged and nothing is restored, so the field stays empty.
        Brannok::GetLog().Error("A stored tile-pair level has the wrong kind of record");
        return;
    }
    RestoreBase(*stored);
    for (const SBrickRecord& placed : stored->bricks)
        AddBrick(placed);
    // As in Build, the timers start only after the tiles are placed.
    StartTimers();
}

}  // namespace TarnFramework

/** @file CFieldScreen.h What every playing field shares: its time, the time bonus, its record and its collectables. */
#pragma once

#include "fields/CTutorial.h"

#include "Engine/CEntity.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TarnFramework {

class CArtefactEntity;
class CFieldListener;
struct SFieldRecord;

class CFieldScreen : public Brannok::CEntity {
public:
    static constexpr float kScoreSoundInterval = 0.2f;
    static constexpr float kBonusPerSecond = 200.0f;

    CFieldScreen(const std::string& entityName, CFieldListener* fieldListener);

    void Update(float dt) override;

    // Slots after CEntity's, in this order.
    // The closing animation; the base has none and tells the listener at once.
    virtual void Finish();
    virtual std::shared_ptr<SFieldRecord> GetRecord() = 0;
    virtual void RestoreRecord(const std::shared_ptr<SFieldRecord>& record) = 0;
    // 1 swap match-3, 2 click match-3, 3 hidden object, 4 bricks, 5 lines.
    virtual int GetKind() = 0;
    virtual bool IsLevelComplete();
    virtual bool IsTimeOut();
    virtual void SetTimeLimit(float seconds);
    // Releases one collectable from the source; none for the contents the base does not release.
    virtual CArtefactEntity* AnalysisContent(const Brannok::CEntity& source, int content, int count);

    // Time only passes for a player in timed mode, and only while no window covers the level.
    void AddTimeUsed(float dt);
    // A window (menu, help, tutorial message, question...) stands over the level: the player is reading.
    bool WindowOver() const;
    // The level is won: the time left is counted into the score, then OnLevelFinished.
    void CountTimeBonus();
    bool IsCountingBonus() const { return counting; }
    bool IsRefilling() const { return refilling; }
    float GetTimeLimit() const { return timeLimit; }
    float GetTimeUsed() const { return timeUsed; }
    // What the HUD's time bar shows: negative while it refills or pays the bonus.
    float GetBarOffset() const { return barOffset; }
    // The time runs out at once: game over stops the clock where it is.
    void DrainTime();
    CFieldListener* GetListener() const { return listener; }

    // The shared part of a record: delivers what is still flying first, so nothing is lost.
    void FillRecord(SFieldRecord& record) const;
    // The shared part back, the temp data included.
    void RestoreBase(const SFieldRecord& record);

    // Opens the screen that greets a new fish; the game sets it once the screen exists.
    using NewFishOpener = std::function<void(int kind, float x, float y)>;
    static NewFishOpener SetNewFishOpener(NewFishOpener opener);

    float timeLimit = 0;
    float timeUsed = 0;
    float barOffset = 0;
    float scoreSoundInterval = kScoreSoundInterval;
    float scoreSoundTime = 0;
    bool refilling = false;
    bool counting = false;
    bool skipped = false;
    // Seconds the HUD's SKIP button had charged when the record was made.
    float skipCharge = 0;
    std::vector<std::string> helpPages;
    // The messages the level asked for, in the order of the field's own rows.
    CTutorial tutorial{*this};

protected:
    CFieldListener* listener;

private:
    CArtefactEntity* Release(float x, float y, int content, const char* sprite, float toX, float toY,
                             const char* trailSprite, const char* trailFile);
};

// Whether the current player plays against the clock.
bool IsTimedPlay();

}  // namespace TarnFramework

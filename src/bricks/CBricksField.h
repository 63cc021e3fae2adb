/** @file CBricksField.h The tile-pair field: tiles piled in layers, turned up two at a time, equal pairs removed. */
#pragma once

#include "Engine/Effectors/CTimerListener.h"
#include "Engine/EntityHandle.h"
#include "bricks/CBrickListener.h"
#include "bricks/SBricksLevel.h"
#include "fields/CFieldScreen.h"

#include <map>
#include <vector>

namespace Brannok {
class CTimer;
}

namespace TarnFramework {

class CBrickEntity;

class CBricksField : public CFieldScreen, public CBrickListener, public Brannok::CTimerListener {
public:
    static constexpr int kKind = 4;
    static constexpr int kPointsPerChain = 10;
    static constexpr float kChainTime = 2.0f;
    static constexpr float kHintLength = 15.0f, kHintShow = 8.0f, kHintStop = 12.0f;
    static constexpr float kCloseDelay = 2.0f;
    static constexpr int kChainTimer = 1, kHintTimer = 10, kCloseTimer = 20;
    static constexpr int kFirstEvent = 101, kSecondEvent = 102;
    static constexpr float kTimeHelpX = 110.0f, kTimeHelpY = 30.0f;
    // Help ids and the names a level lists them by.
    static constexpr int kHelpPair = 0, kHelpTime = 1, kHelpHint = 2;

    CBricksField(const std::string& entityName, CFieldListener* fieldListener);

    // Places the field and lays every tile of the level.
    void Build(const SBricksLevel& level);

    void Update(float dt) override;

    void Finish() override;
    std::shared_ptr<SFieldRecord> GetRecord() override;
    void RestoreRecord(const std::shared_ptr<SFieldRecord>& record) override;
    int GetKind() override { return kKind; }
    bool IsLevelComplete() override;

    void OnBrickClicked(CBrickEntity& brick) override;
    void OnBrickRemoved(CBrickEntity& brick) override;
    void OnTimer(int timerId, int eventId) override;

    // A move among the free tiles that are not going: one content tile, or two of one picture.
    // A dying tile counts as a move still to come, with nothing to point at.
    bool FindMove(std::vector<CBrickEntity*>* found = nullptr) const;

    // The tiles still on the field, for the current call.
    std::vector<CBrickEntity*> GetBricks() const;
    CBrickEntity* GetFirst() const;
    CBrickEntity* GetSecond() const;
    int GetChain() const { return chain; }
    bool IsRunning() const { return running; }
    int GetClosingCount() const { return closingCount; }
    // The text of the last pair's floating score, for tests and the tutorial.
    const std::string& LastAnnouncement() const { return announcement; }

private:
    CBrickEntity* AddBrick(const SBrickRecord& placed);
    void CheckPair();
    void RemovePair();
    void Announce(int points, float px, float py);
    void RestartHint();
    void StopShaking();
    void RunHelp();
    void SetTutorialRows();
    static CTutorial::SArrows PairArrows(const std::vector<CBrickEntity*>& pair);
    bool HintOnScreen() const;
    void Lose(const std::string& reason);
    void StartTimers();

    std::vector<Brannok::Handle<CBrickEntity>> bricks;
    std::vector<SBrickRecord> placements;  // parallel to bricks: where each rests
    Brannok::Handle<CBrickEntity> first;
    Brannok::Handle<CBrickEntity> second;
    bool running = true;
    int closingCount = -1;
    int chain = 0;
    Brannok::Handle<Brannok::CTimer> chainTimer;
    Brannok::Handle<Brannok::CTimer> hintTimer;
    Brannok::Handle<Brannok::CTimer> closeTimer;
    bool helpParsed = false;
    std::string announcement;
};

}  // namespace TarnFramework

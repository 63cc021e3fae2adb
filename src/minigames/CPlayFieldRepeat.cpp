/** @file CPlayFieldRepeat.cpp Stages, the playback, the player's clicks, the celebration and the retry. */
#include "minigames/CPlayFieldRepeat.h"

#include "manager/ErrorReport.h"
#include "minigames/CGameObject.h"
#include "play/PlayHelpers.h"

#include "Engine/Effectors/CAnimationEffector.h"
#include "hge.h"

#include <cstdlib>

namespace TarnFramework {

namespace {

using Track = Brannok::CAnimationEffector;

constexpr int kFlashWaves = 3;
// The celebration lights crystal k in wave w at 1.0 + 0.25k + 1.25w seconds, for 0.3 s each.
// Crystal 4 in wave 2 lights at 4.5 s and goes dark at 4.8 s.
constexpr float kFlashStart = 1.0f, kFlashStep = 0.25f, kFlashWave = 1.25f, kFlashLight = 0.3f;

// Symbols count from 0 here but from 1 in their names: symbol 0 is "Symbol_1".
std::string SymbolName(int symbol) { return "Symbol_" + std::to_string(symbol + 1); }

// Returns a crystal index from 0 to kCrystals - 1, whichever random source is used.
int RandomCrystal()
{
    HGE* hge = PlayHelpers::System();
    return hge ? hge->Random_Int(0, CPlayFieldRepeat::kCrystals - 1) : std::rand() % CPlayFieldRepeat::kCrystals;
}

}  // namespace

CPlayFieldRepeat::CPlayFieldRepeat(const std::string& fieldName, CFieldListener* fieldListener)
    : CPlayField(fieldName, fieldListener)
{
}

void CPlayFieldRepeat::SetUpGame()
{
    // The centre, all five crystals and all eight symbols are checked before anything changes.
    // Each missing name is reported.
    std::vector<std::string> needed = {"Center"};
    for (int k = 0; k < kCrystals; ++k)
        needed.push_back(CrystalName(k));
    for (int s = 0; s < kSymbols; ++s)
        needed.push_back(SymbolName(s));
    bool complete = true;
    for (const std::string& wanted : needed) {
        if (!FindObject(wanted)) {
            ReportError("Repeat minigame object missing", "name", wanted);
            complete = false;
        }
    }
    if (!complete) {
        skipped = true;  // nothing to play: the level goes on as if skipped
        return;
    }
    // Every crystal starts unlit and every symbol invisible. The first stage's playback then waits
    // kFirstDelay.
    for (int k = 0; k < kCrystals; ++k)
        Light(k, false);
    for (int s = 0; s < kSymbols; ++s)
        FindObject(SymbolName(s))->SetAlpha(0);
    ready = true;
    StartStage(kFirstDelay);
}

bool CPlayFieldRepeat::IsLit(int crystal) const
{
    CGameObject* object = FindObject(CrystalName(crystal));
    // A missing crystal counts as unlit; any tint other than exactly kLit does too.
    return object && object->GetTint() == kLit;
}

void CPlayFieldRepeat::Light(int crystal, bool on)
{
    if (CGameObject* object = FindObject(CrystalName(crystal)))
        object->SetTint(on ? kLit : kUnlit);
}

void CPlayFieldRepeat::ShowCentre(const char* texture)
{
    if (CGameObject* centre = FindObject("Center"))
        centre->SetTexture(texture);
}

void CPlayFieldRepeat::StartStage(float delay)
{
    for (int k = 0; k < kCrystals; ++k)
        Light(k, false);
    // The symbols kept are the stages won so far.
    const int kept = stagesDone == 1 ? 2 : stagesDone == 2 ? 5 : 0;
    for (int s = kept; s < kSymbols; ++s)
        if (CGameObject* symbol = FindObject(SymbolName(s)))
            Animate(*symbol, Track::kTrackAlpha, symbol->alpha, 0.0f, kSymbolFade);
    // The third stage's win is only noticed here, when the timer scheduled after the last correct
    // click starts a stage.
    if (stagesDone == kStagesToWin) {
        won = true;
        ReportComplete();
        return;
    }
    // Stage lengths run 4, 5, 6 for stagesDone 0, 1, 2.
    const int length = stagesDone + kFirstLength;
    sequence.clear();
    for (int i = 0; i < length; ++i) {
        int crystal = RandomCrystal();
        // The same crystal never appears twice in a row; the draw repeats until it differs from
        // the previous one.
        while (!sequence.empty() && crystal == sequence.back())
            crystal = RandomCrystal();
        sequence.push_back(crystal);
    }
    // Clicks are blocked until the kInput timer fires.
    input = -1;
    ShowCentre("mg_repeat_Center_blue");
    StartTimer(kPlayback, {{0, delay}});
    // Input opens just after the last playback step. For the first stage that is 2.75 + 4 × 1.5 +
    // 0.05 = 8.8 s.
    StartTimer(kInput, {{0, delay + static_cast<float>(length) * kStep + 0.05f}});
}

void CPlayFieldRepeat::OnObjectDown(CGameObject* object)
{
    // input < 0 covers playback, the wait after a wrong click and the celebration.
    if (!ready || won || input < 0 || !object)
        return;
    int crystal = -1;
    for (int k = 0; k < kCrystals; ++k)
        if (object->name == CrystalName(k))
            crystal = k;
    if (crystal < 0)
        return;
    PlayHelpers::PlaySound(CrystalName(crystal));
    Light(crystal, true);
    // The event id is the crystal index, so kUnlight knows which crystal to darken.
    StartTimer(kUnlight, {{crystal, kClickLight}});
    // A wrong click retries the same stage with a new sequence, since stagesDone is unchanged. The
    // wrong sound plays at 0.3 s and the new stage starts at 1.5 s.
    if (crystal != sequence[static_cast<size_t>(input)]) {
        ShowCentre("mg_repeat_Center_red");
        input = -1;
        StartTimer(kSound, {{1, kWrongAt}});
        StartTimer(kStage, {{0, kRetryAt}});
        return;
    }
    // A correct click that is not the last one only moves the position forward.
    if (++input < static_cast<int>(sequence.size()))
        return;
    ++stagesDone;
    input = -1;
    ShowCentre("mg_repeat_Center_blue");
    Celebrate();
    StartTimer(kSound, {{2, kGoodAt}});
    // The next stage starts at 4.8 s, as the last celebration flash (lit at 4.5 s for 0.3 s) goes
    // dark. The good sound plays at 4.4 s.
    StartTimer(kStage, {{0, kNextStageAt}});
}

void CPlayFieldRepeat::Celebrate()
{
    // Schedules three waves of five flash timers. The event id is the crystal to light.
    for (int wave = 0; wave < kFlashWaves; ++wave)
        for (int k = 0; k < kCrystals; ++k)
            StartTimer(kFlash, {{k, kFlashStart + kFlashStep * static_cast<float>(k) + kFlashWave * static_cast<float>(wave)}});
    for (int s = 0; s < kSymbols; ++s)
        if (CGameObject* symbol = FindObject(SymbolName(s)))
            Animate(*symbol, Track::kTrackAlpha, symbol->alpha, 1.0f, kSymbolFade);
}

void CPlayFieldRepeat::OnGameTimer(int group, int event)
{
    // After the win every pending timer is dropped, celebration flashes included.
    if (won)
        return;
    switch (group) {
    case kPlayback:
        // Each playback event lights step `event` and schedules the next kStep later. The chain
        // ends at the sequence's last step.
        if (event >= 0 && event < static_cast<int>(sequence.size())) {
            const int crystal = sequence[static_cast<size_t>(event)];
            Light(crystal, true);
            PlayHelpers::PlaySound(CrystalName(crystal));
            StartTimer(kUnlight, {{crystal, kPlaybackLight}});
            if (event + 1 < static_cast<int>(sequence.size()))
                StartTimer(kPlayback, {{event + 1, kStep}});
        }
        break;
    case kUnlight:
        Light(event, false);
        break;
    case kInput:
        input = 0;
        ShowCentre("mg_repeat_Center_green");
        break;
    case kStage:
        StartStage(kNextDelay);
        break;
    case kSound:
        // Event 2 is the stage-won sound; any other event, 1 as sent, is the wrong sound.
        PlayHelpers::PlaySound(event == 2 ? "CrystalGood" : "CrystalWrong");
        break;
    case kFlash:
        Light(event, true);
        StartTimer(kUnlight, {{event, kFlashLight}});
        break;
    default:
        break;
    }
}

bool CPlayFieldRepeat::IsLevelComplete()
{
    // The base field's completion, such as a skip, latches the win, which stops pending timers. A
    // win by stages is reported through ReportComplete in StartStage instead.
    if (CPlayField::IsLevelComplete()) {
        won = true;
        return true;
    }
    return false;
}

}  // namespace TarnFramework

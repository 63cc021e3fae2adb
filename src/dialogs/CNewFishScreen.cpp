/** @file CNewFishScreen.cpp The fish's flight, the dark window with its message and the delayed OK. */
#include "dialogs/CNewFishScreen.h"

#include "entities/CButtonEntityEx.h"
#include "manager/CGameManager.h"

#include "Engine/AudioManager.h"
#include "Engine/CAnimEntity.h"
#include "Engine/CEngine.h"
#include "Engine/EntityManager.h"
#include "Engine/Effectors/CTimer.h"

#include "ResourceManager.h"
#include "hgeFont.h"
#include "hgeQuadSprite.h"

#include <algorithm>
#include <cstdio>

namespace TarnFramework {

namespace {
// Screen centre that the window, message and OK button are laid out around; the fish lands 10
// pixels below it, at (400, 310).
constexpr float kCentreX = 400, kCentreY = 300;
// Event id that the one-second timer fires; OnTimer matches it to reveal the OK button.
constexpr int kShowOkEvent = 101;
}  // namespace

CNewFishScreen::CNewFishScreen(int fishIndex, float fromX, float fromY)
    : CDialogScreen(kName, nullptr), fish(fishIndex), startX(fromX), startY(fromY)
{
    // Without an entity manager nothing is built, so animation and okButton stay empty: Update
    // then only ages the window and OnTimer does nothing.
    if (!engine || !engine->entities)
        return;
    if (engine->audio)
        engine->audio->PlaySound("FshFind", false);
    char animName[16];
    // The clamp keeps the name inside the 16-byte buffer: index 7 gives "Fish07", any index above
    // 99 gives "Fish99" and any below 0 gives "Fish00".
    std::snprintf(animName, sizeof animName, "Fish%02d", std::clamp(fishIndex, 0, 99));
    auto& flying = engine->entities->Create<Brannok::CAnimEntity>();
    flying.SetParent(this);
    if (engine->resources)
        if (hgeFrameAnimation* shared = engine->resources->GetAnimation(animName))
            flying.CopyAnimation(shared);
    flying.SetDepth(2);
    flying.SetPosition(startX, startY);
    // It starts at scale 0 on the spot where the fish was found, so it stays unseen until Update
    // starts growing it.
    flying.SetScale(0);
    animation = &flying;
    // OK is also the escape button, but it stays hidden and disabled until the timer event
    // arrives.
    CButtonEntityEx* ok = AddButton("1", "ButtonOk", kCentreX, kCentreY + 100, kEnterKey, "OK");
    okButton = ok;
    escapeButton = ok;
    ok->SetVisible(false);
    ok->SetEnabled(false);
    // The timer reports to this screen through OnTimer, with one event set at 1.0 second; Resume
    // starts it.
    auto* timer = new Brannok::CTimer(1, this);
    timer->SetParent(this);
    timer->AddEvent(kShowOkEvent, 1.0f);
    engine->entities->AddEntity(timer);
    timer->Resume();
}

CNewFishScreen::~CNewFishScreen()
{
    if (onGone && gameManager && gameManager->GetPlayScreen())
        onGone(fish);
}

void CNewFishScreen::Update(float dt)
{
    CDialogScreen::Update(dt);
    // Age grows even without an animation, because Render also uses it to decide when to show the
    // message.
    age += dt;
    if (!animation)
        return;
    if (age < kHoldUntil)
        return;
    // With the hold at 0.8 and arrival at 1.3, an age of 1.05 gives t = 0.25 / 0.5 = 0.5. The fish
    // is then halfway from its start to (400, 310), at half size, and from 1.3 on t stays at 1.
    const float t = std::min(1.0f, (age - kHoldUntil) / (kArriveAt - kHoldUntil));
    animation->SetPosition(startX + (kCentreX - startX) * t, startY + (kCentreY + 10 - startY) * t);
    animation->SetScale(t);
}

void CNewFishScreen::Render()
{
    // The clamped absolute alpha doubles as the window's scale, so the dark window grows while it
    // fades in.
    const float s = std::clamp(GetAbsAlpha(), 0.0f, 1.0f);
    if (hgeQuadSprite* window = engine && engine->resources ? engine->resources->GetSprite("WindowSmallDark") : nullptr) {
        window->SetColour(WithAlpha(0xFFFFFFFF));
        window->DrawTransformed(kCentreX, kCentreY, 0, s, s);
    }
    // The message appears only once the fish has arrived.
    if (age >= kArriveAt)
        DrawBoxed("Main", Text("MSG_FISH_OPEN"), kCentreX - 150, kCentreY - 120, 300, 200,
                  HGETEXT_CENTER | HGETEXT_TOP, 0.7f);
}

void CNewFishScreen::OnTimer(int, int eventId)
{
    if (eventId == kShowOkEvent && okButton) {
        okButton->SetVisible(true);
        okButton->SetEnabled(true);
    }
}

void CNewFishScreen::OnPress(const std::string& button)
{
    if (button != "1" || !Accepting())
        return;
    PlayPress();
    CloseDialog();
}

}  // namespace TarnFramework

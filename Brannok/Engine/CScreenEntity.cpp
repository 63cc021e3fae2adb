/** @file CScreenEntity.cpp Fading, hiding and closing of screens. */
#include "Engine/CScreenEntity.h"

#include "Engine/AudioManager.h"
#include "Engine/CEngine.h"
#include "Engine/CQuestionListener.h"
#include "Engine/CScreenListener.h"
#include "Engine/EntityManager.h"

#include <algorithm>

namespace Brannok {

namespace {
TarnFramework::CGameManager* sharedGameManager = nullptr;
}

void CScreenEntity::SetSharedGameManager(TarnFramework::CGameManager* manager) { sharedGameManager = manager; }

CScreenEntity::CScreenEntity(const std::string& screenName, CScreenListener* screenListener)
    : listener(screenListener), gameManager(sharedGameManager)
{
    name = screenName;
}

CScreenEntity::~CScreenEntity() = default;

void CScreenEntity::Update(float dt)
{
    // The screen's own alpha, not the chain's: under a translucent parent the
    // absolute value would compound and a fade-in would never end.
    float a = alpha;
    if (closing || fadingOut) {
        float next = a - kFadeRate * dt;
        alpha = std::clamp(next, 0.0f, 1.0f);
        if (next <= 0) {
            fadingOut = 0;
            hidden = 1;
            UpdateRegistration();
            if (closing) {
                Kill();
                if (listener)
                    listener->OnScreenClosed(this);
            }
        }
    } else if (fadingIn) {
        if (a < 1) {
            float next = a + kFadeRate * dt;
            alpha = std::clamp(next, 0.0f, 1.0f);
            if (next >= 1)
                fadingIn = 0;
        } else {
            // Shown at full alpha already: the fade is over, or screens that
            // ignore input while fading in would stay deaf for good.
            fadingIn = 0;
        }
    }
}

void CScreenEntity::Hide()
{
    fadingOut = 1;
    fadingIn = 0;
}

void CScreenEntity::Show()
{
    fadingIn = 1;
    fadingOut = 0;
    hidden = 0;
    UpdateRegistration();
}

void CScreenEntity::Close()
{
    closing = 1;
    Hide();
}

bool CScreenEntity::DeliverAnswer(CQuestionListener* target, const std::string& key, bool yes)
{
    if (IsFading())
        return false;
    if (engine && engine->audio)
        engine->audio->PlaySound("BtnPress", false);
    if (target)
        target->OnAnswer(key, yes);
    closing = 1;
    Hide();
    if (EntityManager* manager = GetManager())
        manager->RemoveScreen(this);
    return true;
}

}  // namespace Brannok

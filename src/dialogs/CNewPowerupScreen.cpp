/** @file CNewPowerupScreen.cpp The power-up's animation from its token record, its text and OK. */
#include "dialogs/CNewPowerupScreen.h"

#include "entities/CButtonEntityEx.h"
#include "manager/CGameManager.h"

#include "Engine/CAnimEntity.h"
#include "Engine/CEngine.h"
#include "Engine/EntityManager.h"

#include "ResourceManager.h"
#include "hgeFont.h"

namespace TarnFramework {

namespace {
constexpr float kCentreX = 400, kCentreY = 300;
}

CNewPowerupScreen::CNewPowerupScreen(int powerupIndex)
    : CDialogScreen(kName, nullptr), powerup(powerupIndex), textKey("HELP_POWERUP_" + std::to_string(powerupIndex))
{
    if (!engine || !engine->entities)
        return;
    AddSprite("WindowSmall", kCentreX, kCentreY, -1);
    const auto token = gameManager ? gameManager->GetPowerupToken(powerupIndex) : nullptr;
    if (token && engine->resources)
        if (hgeFrameAnimation* shared = engine->resources->GetAnimation(token->anim.c_str())) {
            // The animation belongs to this window: it plays while the window is open and goes with it.
            auto& shown = engine->entities->Create<Brannok::CAnimEntity>();
            shown.SetParent(this);
            shown.CopyAnimation(shared);
            shown.SetDepth(2);
            shown.SetPosition(kCentreX, kCentreY + 15);
            animation = &shown;
        }
    escapeButton = AddButton("1", "ButtonOk", kCentreX, kCentreY + 85, kEnterKey, "OK");
}

void CNewPowerupScreen::Render()
{
    DrawBoxed("Main", Text(textKey), kCentreX - 150, kCentreY - 120, 300, 200, HGETEXT_CENTER | HGETEXT_TOP, 0.7f);
}

void CNewPowerupScreen::OnPress(const std::string& button)
{
    if (button != "1" || !Accepting())
        return;
    PlayPress();
    CloseDialog();
}

}  // namespace TarnFramework

/** @file CHiddenScreen.cpp Building a hidden-object level's screen, and the "hidden" mode of the level files. */
#include "hidden/CHiddenScreen.h"

#include "hidden/CHiddenField.h"
#include "hidden/CHiddenPanel.h"
#include "hidden/CHiddenParser.h"
#include "hidden/CHintButton.h"
#include "hidden/SHiddenRecord.h"
#include "hud/CManagePanel.h"
#include "play/LevelKind.h"

#include "Engine/AudioManager.h"
#include "Engine/CEngine.h"
#include "Engine/EntityManager.h"

namespace TarnFramework {

CHiddenScreen::CHiddenScreen(CTheGameListener* playScreen) : CTheGameScreen("HiddenScreen", playScreen)
{
    // The music starts as soon as the screen is constructed.
    Brannok::CEngine* running = Brannok::CEngine::GetInstance();
    if (running && running->audio)
        running->audio->PlayMusic("Relax", true);
}

void CHiddenScreen::FurnishField()
{
    // The manage panel is placed over the field layer even when there is no field to furnish.
    if (managePanel)
        managePanel->SetOverField(kFieldLayer);
    CHiddenField* scene = field.Get();
    Brannok::EntityManager* manager = GetManager();
    if (!scene || !manager)
        return;
    // The scene is the button's listener, so presses reach CHiddenField::OnPress.
    auto& button = manager->Create<CHintButton>(scene);
    // Parented to the panel so it moves with the panel's slide; without a panel it hangs on the
    // scene.
    button.SetParent(scene->GetPanel() ? static_cast<Brannok::CEntity*>(scene->GetPanel()) : scene);
    button.SetPosition(kHintX, kHintY + 100.0f);
    button.SetDepth(3.0f);
    // SetCharge clamps to the button's fill time, so the button starts full and the first hint is
    // available at once.
    button.SetCharge(CHintButton::kFillTime);
    scene->SetHintButton(&button);
    // The screen and the field point at the same button.
    hint = &button;
}

CHiddenScreen* CHiddenScreen::Make(Brannok::CEntity* target) { return LevelKind::MakeScreen<CHiddenScreen>(target); }

CHiddenScreen* CHiddenScreen::Build(Brannok::CEntity* target, const SHiddenLevel& level)
{
    return LevelKind::BuildScreen<CHiddenScreen>(target, level);
}

void RegisterHiddenMode()
{
    // Ties the "hidden" mode to field kind 3, the parser and the stored record type.
    LevelKind::Register<CHiddenScreen, CHiddenParser, SHiddenRecord>("hidden", CHiddenField::kKind);
}

}  // namespace TarnFramework

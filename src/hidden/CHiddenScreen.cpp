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

namespace TarnFramework {

CHiddenScreen::CHiddenScreen(CTheGameListener* playScreen) : CTheGameScreen("HiddenScreen", playScreen)
{
    Brannok::CEngine* running = Brannok::CEngine::GetInstance();
    if (running && running->audio)
        running->audio->PlayMusic("Relax", true);
}

void CHiddenScreen::FurnishField()
{
    if (managePanel)
        managePanel->SetOverField(kFieldLayer);
    if (!field)
        return;
    hint = PlayHelpers::Adopt(new CHintButton(field));
    if (!hint)
        return;
    hint->SetParent(field->GetPanel() ? static_cast<Brannok::CEntity*>(field->GetPanel()) : field);
    hint->SetPosition(kHintX, kHintY + 100.0f);
    hint->SetDepth(3.0f);
    hint->SetCharge(CHintButton::kFillTime);
    field->SetHintButton(hint);
}

CHiddenScreen* CHiddenScreen::Make(Brannok::CEntity* target) { return LevelKind::MakeScreen<CHiddenScreen>(target); }

CHiddenScreen* CHiddenScreen::Build(Brannok::CEntity* target, const SHiddenLevel& level)
{
    return LevelKind::BuildScreen<CHiddenScreen>(target, level);
}

void RegisterHiddenMode()
{
    LevelKind::Register<CHiddenScreen, CHiddenParser, SHiddenRecord>("hidden", CHiddenField::kKind);
}

}  // namespace TarnFramework

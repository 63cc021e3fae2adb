/** @file CHiddenScreen.cpp Building a hidden-object level's screen, and the "hidden" mode of the level files. */
#include "hidden/CHiddenScreen.h"

#include "data/CLevelParser.h"
#include "hidden/CHiddenField.h"
#include "hidden/CHiddenPanel.h"
#include "hidden/CHiddenParser.h"
#include "hidden/CHintButton.h"
#include "hidden/SHiddenRecord.h"
#include "hud/CManagePanel.h"
#include "manager/CGameManager.h"
#include "play/CPlayScreen.h"
#include "play/PlayHelpers.h"
#include "profiles/SFieldRecord.h"

#include "Engine/AudioManager.h"
#include "Engine/CEngine.h"

namespace TarnFramework {

CHiddenScreen::CHiddenScreen(CTheGameListener* playScreen) : CTheGameScreen("HiddenScreen", playScreen)
{
    Brannok::CEngine* running = Brannok::CEngine::GetInstance();
    if (running && running->audio)
        running->audio->PlayMusic("Relax", true);
}

CHiddenScreen* CHiddenScreen::Make(Brannok::CEntity* target)
{
    auto* play = dynamic_cast<CPlayScreen*>(target);
    auto* screen = PlayHelpers::Adopt(new CHiddenScreen(play));
    if (!screen)
        return nullptr;
    screen->SetParent(target);
    screen->SetDepth(kScreenDepth);
    if (screen->managePanel)
        screen->managePanel->SetOverField(kFieldLayer);
    screen->field = PlayHelpers::Adopt(new CHiddenField(kFieldName, screen));
    if (screen->field) {
        screen->field->SetParent(screen);
        screen->field->SetLayer(kFieldLayer);
        screen->hint = PlayHelpers::Adopt(new CHintButton(screen->field));
        if (screen->hint) {
            screen->hint->SetParent(screen->field->GetPanel() ? static_cast<Brannok::CEntity*>(screen->field->GetPanel())
                                                              : screen->field);
            screen->hint->SetPosition(kHintX, kHintY + 100.0f);
            screen->hint->SetDepth(3.0f);
            screen->hint->SetCharge(CHintButton::kFillTime);
            screen->field->SetHintButton(screen->hint);
        }
    }
    return screen;
}

CHiddenScreen* CHiddenScreen::Build(Brannok::CEntity* target, const SHiddenLevel& level)
{
    CHiddenScreen* screen = Make(target);
    if (!screen)
        return nullptr;
    auto* play = dynamic_cast<CPlayScreen*>(target);
    if (screen->field)
        screen->field->Build(level);
    if (play)
        play->SetLevelScreen(screen);
    else
        screen->Init();
    if (screen->field)
        screen->SetField(screen->field);
    return screen;
}

void RegisterHiddenMode()
{
    CLevelParser::RegisterMode("hidden", [](Brannok::CEntity* target) -> std::unique_ptr<XMLParser> {
        return std::make_unique<CHiddenParser>([target](SHiddenLevel& level) { CHiddenScreen::Build(target, level); });
    });
    SFieldRecord::RegisterKind(CHiddenField::kKind, [] { return std::make_shared<SHiddenRecord>(); });
    CPlayScreen::SetRestoreFactory(CHiddenField::kKind, [](CPlayScreen& play, int) -> CTheGameScreen* {
        CHiddenScreen* screen = CHiddenScreen::Make(&play);
        if (screen && screen->field)
            screen->SetField(screen->field);
        return screen;
    });
}

}  // namespace TarnFramework

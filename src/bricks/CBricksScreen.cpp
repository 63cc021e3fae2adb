/** @file CBricksScreen.cpp Building a tile-pair level's screen, and the "bricks" mode of the level files. */
#include "bricks/CBricksScreen.h"

#include "bricks/CBricksField.h"
#include "bricks/CBricksParser.h"
#include "bricks/SBricksRecord.h"
#include "data/CLevelParser.h"
#include "play/CPlayScreen.h"
#include "play/PlayHelpers.h"
#include "profiles/SFieldRecord.h"

#include "Engine/AudioManager.h"
#include "Engine/CEngine.h"

#include <cstdlib>

namespace TarnFramework {

const char* CBricksScreen::ChooseTrack(int drawn)
{
    static constexpr const char* kTracks[] = {"Track01", "Track02", "Track03"};
    const int remainder = drawn % 3;
    return kTracks[remainder < 0 ? remainder + 3 : remainder];
}

CBricksScreen::CBricksScreen(CTheGameListener* playScreen) : CTheGameScreen("BricksScreen", playScreen)
{
    Brannok::CEngine* running = Brannok::CEngine::GetInstance();
    if (running && running->audio)
        running->audio->PlayMusic(ChooseTrack(std::rand()), true);
}

CBricksScreen* CBricksScreen::Make(Brannok::CEntity* target)
{
    auto* play = dynamic_cast<CPlayScreen*>(target);
    auto* screen = PlayHelpers::Adopt(new CBricksScreen(play));
    if (!screen)
        return nullptr;
    screen->SetParent(target);
    screen->SetDepth(kScreenDepth);
    screen->field = PlayHelpers::Adopt(new CBricksField(kFieldName, screen));
    if (screen->field) {
        screen->field->SetParent(screen);
        screen->field->SetLayer(kFieldLayer);
    }
    return screen;
}

CBricksScreen* CBricksScreen::Build(Brannok::CEntity* target, const SBricksLevel& level)
{
    CBricksScreen* screen = Make(target);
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

void RegisterBricksMode()
{
    CLevelParser::RegisterMode("bricks", [](Brannok::CEntity* target) -> std::unique_ptr<XMLParser> {
        return std::make_unique<CBricksParser>([target](SBricksLevel& level) { CBricksScreen::Build(target, level); });
    });
    SFieldRecord::RegisterKind(CBricksField::kKind, [] { return std::make_shared<SBricksRecord>(); });
    CPlayScreen::SetRestoreFactory(CBricksField::kKind, [](CPlayScreen& play, int) -> CTheGameScreen* {
        CBricksScreen* screen = CBricksScreen::Make(&play);
        if (screen && screen->field)
            screen->SetField(screen->field);
        return screen;
    });
}

}  // namespace TarnFramework

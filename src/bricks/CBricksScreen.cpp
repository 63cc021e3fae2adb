/** @file CBricksScreen.cpp Building a tile-pair level's screen, and the "bricks" mode of the level files. */
#include "bricks/CBricksScreen.h"

#include "bricks/CBricksField.h"
#include "bricks/CBricksParser.h"
#include "bricks/SBricksRecord.h"
#include "play/LevelKind.h"

#include "Engine/AudioManager.h"
#include "Engine/CEngine.h"

#include <cstdlib>

namespace TarnFramework {

const char* CBricksScreen::ChooseTrack(int drawn)
{
    static constexpr const char* kTracks[] = {"Track01", "Track02", "Track03"};
    // In C++ the % of a negative number stays negative, so 3 is added back. For example, drawn 7
    // gives 1 and "Track02", while drawn -4 gives -1, then 2, and "Track03".
    const int remainder = drawn % 3;
    return kTracks[remainder < 0 ? remainder + 3 : remainder];
}

CBricksScreen::CBricksScreen(CTheGameListener* playScreen) : CTheGameScreen("BricksScreen", playScreen)
{
    // Music starts only when an engine instance with audio exists, so the screen can still be
    // built without one.
    Brannok::CEngine* running = Brannok::CEngine::GetInstance();
    if (running && running->audio)
        running->audio->PlayMusic(ChooseTrack(std::rand()), true);
}

CBricksScreen* CBricksScreen::Make(Brannok::CEntity* target) { return LevelKind::MakeScreen<CBricksScreen>(target); }

CBricksScreen* CBricksScreen::Build(Brannok::CEntity* target, const SBricksLevel& level)
{
    return LevelKind::BuildScreen<CBricksScreen>(target, level);
}

void RegisterBricksMode()
{
    // Ties the "bricks" element to its parser and stored record under the field's kind number, 4.
    LevelKind::Register<CBricksScreen, CBricksParser, SBricksRecord>("bricks", CBricksField::kKind);
}

}  // namespace TarnFramework

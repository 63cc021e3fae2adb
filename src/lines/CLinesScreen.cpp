/** @file CLinesScreen.cpp Building a lines level's screen, and the "lines" mode of the level files. */
#include "lines/CLinesScreen.h"

#include "bricks/CBricksScreen.h"
#include "lines/CLinesField.h"
#include "lines/CLinesParser.h"
#include "match3/SMatch3Record.h"
#include "play/LevelKind.h"

#include "Engine/AudioManager.h"
#include "Engine/CEngine.h"

#include <cstdlib>

namespace TarnFramework {

CLinesScreen::CLinesScreen(CTheGameListener* playScreen) : CTheGameScreen("LinesScreen", playScreen)
{
    // The same three tracks as the tile-pair levels, drawn the same way.
    Brannok::CEngine* running = Brannok::CEngine::GetInstance();
    if (running && running->audio)
        running->audio->PlayMusic(CBricksScreen::ChooseTrack(std::rand()), true);
}

CLinesScreen* CLinesScreen::Make(Brannok::CEntity* target) { return LevelKind::MakeScreen<CLinesScreen>(target); }

CLinesScreen* CLinesScreen::Build(Brannok::CEntity* target, const SLinesLevel& level)
{
    return LevelKind::BuildScreen<CLinesScreen>(target, level);
}

// A lines board is stored as a match-3 board is.
void RegisterLinesMode()
{
    LevelKind::Register<CLinesScreen, CLinesParser, SMatch3Record>("lines", CLinesField::kKind);
}

}  // namespace TarnFramework

/** @file CMatch3Screen.cpp Building a match-3 level's screen and board, and the "match3" mode of the level files. */
#include "match3/level/CMatch3Screen.h"

#include "fields/CFieldScreen.h"
#include "manager/CGameManager.h"
#include "match3/level/CMatch3Parser.h"
#include "match3/SMatch3Record.h"
#include "play/CPlayScreen.h"
#include "play/LevelKind.h"
#include "play/PlayHelpers.h"

#include "Engine/AudioManager.h"
#include "Engine/CEngine.h"
#include "Engine/CLog.h"

#include <cstdlib>

namespace TarnFramework {

namespace {

// Function-local statics: one factory and one hook serve the whole program, each created on first
// use.
CMatch3Screen::FieldFactory& Factory()
{
    static CMatch3Screen::FieldFactory factory;
    return factory;
}

CMatch3Screen::PressHook& Hook()
{
    static CMatch3Screen::PressHook hook;
    return hook;
}

}  // namespace

CMatch3Screen::CMatch3Screen(CTheGameListener* playScreen) : CTheGameScreen("Match3Screen", playScreen) {}

// Returns the previous factory, so a caller can put it back later.
CMatch3Screen::FieldFactory CMatch3Screen::SetFieldFactory(FieldFactory factory)
{
    FieldFactory previous = std::move(Factory());
    Factory() = std::move(factory);
    return previous;
}

CMatch3Screen::PressHook CMatch3Screen::SetPressHook(PressHook hook)
{
    PressHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

void CMatch3Screen::OnPress(const std::string& button)
{
    // The hook runs before the base class handles the press, and only when both a field and a hook
    // exist.
    if (CFieldScreen* field = GetField(); field && Hook())
        Hook()(*field);
    CTheGameScreen::OnPress(button);
}

void CMatch3Screen::OnEnter(const std::string&) { PlayHelpers::PlaySound("BtnOver"); }

const char* CMatch3Screen::PickMusic(int draw)
{
    static constexpr const char* kTracks[] = {"Track01", "Track02", "Track03"};
    // The double modulo maps negative draws into 0 to 2: -4 gives -1, then 2, so Track03; 7 gives
    // Track02.
    return kTracks[((draw % 3) + 3) % 3];
}

CMatch3Screen* CMatch3Screen::Make(Brannok::CEntity* target, const SMatch3Level& read)
{
    // The dynamic_cast yields null when the target is not a play screen; a null result from Adopt
    // means no screen at all.
    auto* screen = PlayHelpers::Adopt(new CMatch3Screen(dynamic_cast<CPlayScreen*>(target)));
    if (!screen)
        return nullptr;
    // The level is copied into the screen before it is parented, so MakeField can read it right
    // away.
    screen->level = read;
    screen->SetParent(target);
    screen->SetDepth(kScreenDepth);
    return screen;
}

CFieldScreen* CMatch3Screen::MakeField()
{
    // With no factory registered, the screen stays up without a board, and the error is logged.
    CFieldScreen* field = Factory() ? Factory()(*this, level) : nullptr;
    if (!field)
        Brannok::GetLog().Error("No match-3 board is registered; the level shows its screen only");
    return field;
}

CMatch3Screen* CMatch3Screen::Build(Brannok::CEntity* target, const SMatch3Level& read)
{
    CMatch3Screen* screen = Make(target, read);
    if (!screen)
        return nullptr;
    // A play screen takes the screen through SetLevelScreen; any other target has the screen call
    // Init itself.
    if (auto* play = dynamic_cast<CPlayScreen*>(target))
        play->SetLevelScreen(screen);
    else
        screen->Init();

    if (CFieldScreen* field = screen->MakeField()) {
        // The time limit and help pages are applied only when a board was actually made.
        field->SetTimeLimit(read.timeLimit);
        field->helpPages = read.help;
        screen->SetField(field);
    }
    if (read.powerup >= 0)
        GetGameManager().SelectPowerup(read.powerup);

    Brannok::CEngine* engine = Brannok::CEngine::GetInstance();
    if (engine && engine->audio)
        engine->audio->PlayMusic(PickMusic(std::rand()), true);
    return screen;
}

void RegisterMatch3Mode()
{
    CLevelParser::RegisterMode("match3", [](Brannok::CEntity* target) -> std::unique_ptr<XMLParser> {
        // Each match3 element gets a fresh parser whose build step captures the target it was
        // opened under.
        return std::make_unique<CMatch3Parser>([target](SMatch3Level& level) { CMatch3Screen::Build(target, level); });
    });
    // A stored board comes back on an empty level of its variant, filled from its record.
    for (int kind : {CMatch3Screen::kSwapKind, CMatch3Screen::kClickKind}) {
        // Restoring goes through Make rather than Build, so no time limit, powerup or music is set
        // here; only the variant comes from the stored kind.
        LevelKind::RegisterStored<SMatch3Record>(kind, [](CPlayScreen& play, int storedKind) -> CTheGameScreen* {
            SMatch3Level empty;
            empty.swapVariant = storedKind == CMatch3Screen::kSwapKind;
            CMatch3Screen* screen = CMatch3Screen::Make(&play, empty);
            if (screen)
                screen->SetField(screen->MakeField());
            return screen;
        });
    }
}

}  // namespace TarnFramework

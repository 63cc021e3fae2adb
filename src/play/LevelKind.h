/** @file LevelKind.h One registration for a level kind: its element in the level files, its screen and field, its stored record. */
#pragma once

#include "data/CLevelParser.h"
#include "play/CPlayScreen.h"
#include "play/PlayHelpers.h"
#include "profiles/SFieldRecord.h"

#include <memory>
#include <type_traits>

namespace TarnFramework::LevelKind {

// The level screen with an empty field under the target. The screen names its field type, its field's
// name, its depth and the field's layer; the field is built with (name, listener). A screen with more
// to set up around its field (a hint button, a panel over the field) does it in FurnishField().
template <class Screen>
Screen* MakeScreen(Brannok::CEntity* target)
{
    auto* play = dynamic_cast<CPlayScreen*>(target);
    auto* screen = PlayHelpers::Adopt(new Screen(play));
    if (!screen)
        return nullptr;
    screen->SetParent(target);
    screen->SetDepth(Screen::kScreenDepth);
    // A raw pointer or a handle: either dereferences to the field.
    using Field = std::remove_pointer_t<decltype(&*screen->field)>;
    screen->field = PlayHelpers::Adopt(new Field(Screen::kFieldName, screen));
    if (screen->field) {
        screen->field->SetParent(screen);
        screen->field->SetLayer(Screen::kFieldLayer);
    }
    if constexpr (requires { screen->FurnishField(); })
        screen->FurnishField();
    return screen;
}

// The screen with its field built from the level read, handed to the play screen (or started alone).
template <class Screen, class Level>
Screen* BuildScreen(Brannok::CEntity* target, const Level& level)
{
    Screen* screen = MakeScreen<Screen>(target);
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
        screen->SetField(&*screen->field);
    return screen;
}

// A stored field of the kind is read as Record and comes back through the restore factory.
template <class Record>
void RegisterStored(int kind, CPlayScreen::RestoreFactory restore)
{
    SFieldRecord::RegisterKind(kind, [] { return std::make_shared<Record>(); });
    CPlayScreen::SetRestoreFactory(kind, std::move(restore));
}

// The mode element's reader builds the screen; a stored field of the kind is read as Record and comes
// back as an empty screen whose field the play screen restores.
template <class Screen, class Parser, class Record>
void Register(const char* mode, int kind)
{
    CLevelParser::RegisterMode(mode, [](Brannok::CEntity* target) -> std::unique_ptr<XMLParser> {
        return std::make_unique<Parser>([target](auto& level) { BuildScreen<Screen>(target, level); });
    });
    RegisterStored<Record>(kind, [](CPlayScreen& play, int) -> CTheGameScreen* {
        Screen* screen = MakeScreen<Screen>(&play);
        if (screen && screen->field)
            screen->SetField(&*screen->field);
        return screen;
    });
}

}  // namespace TarnFramework::LevelKind

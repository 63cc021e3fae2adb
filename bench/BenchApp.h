/** @file BenchApp.h What the benchmarks that run the whole game share: finding a screen, a click at the centre. */
#pragma once

#include "Engine/CEngine.h"
#include "Engine/CEntity.h"
#include "Engine/EntityManager.h"
#include "hge.h"

#include <string>

namespace BenchApp {

// A live top-level entity of that name: the screens are those.
inline bool Exists(Brannok::CEngine& app, const std::string& name)
{
    for (Brannok::CEntity* entity : app.entities->GetEntities()) {
        if (entity->name == name && !entity->parent && !entity->dead)
            return true;
    }
    return false;
}

// A click in the middle of the screen: enough to skip a logo or a loading screen.
inline void Click(HGE* hge)
{
    hgeInputEvent press;
    press.type = INPUT_MBUTTONDOWN;
    press.key = HGEK_LBUTTON;
    press.x = 400;
    press.y = 300;
    hge->Input_InjectEvent(press);
    press.type = INPUT_MBUTTONUP;
    hge->Input_InjectEvent(press);
}

}  // namespace BenchApp

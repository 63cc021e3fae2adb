/** @file ScreenInput.cpp The any-key test over the system layer's last key of the frame. */
#include "menus/ScreenInput.h"

#include "Engine/CEngine.h"

namespace TarnFramework {

bool AnyKeyPressed()
{
    Brannok::CEngine* engine = Brannok::CEngine::GetInstance();
    return engine && engine->hge && engine->hge->Input_GetKey() != 0;
}

}  // namespace TarnFramework

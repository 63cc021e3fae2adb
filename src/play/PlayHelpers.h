/** @file PlayHelpers.h Small reaches into the running engine that the play screens, HUD and fields share. */
#pragma once

#include <string>

class HGE;

namespace Brannok {
class CEntity;
}

namespace TarnFramework::PlayHelpers {

// Silent when the engine or its audio is not there (tests, shut-down).
void PlaySound(const std::string& name);
void StopSound(const std::string& name);
// Hands the entity to the entity manager; without one the entity is deleted and null returned.
template <class T>
T* Adopt(T* entity);
Brannok::CEntity* AdoptEntity(Brannok::CEntity* entity);
// The running engine's system layer, or null.
HGE* System();
// The string-table text of a key; the key itself when the table lacks it.
std::string Text(const std::string& key);
// Fades the entity's alpha from where it stands; the effector removes itself afterwards.
void FadeAlpha(Brannok::CEntity& entity, float to, float seconds);
float ScreenWidth();
float ScreenHeight();

template <class T>
T* Adopt(T* entity)
{
    return AdoptEntity(entity) ? entity : nullptr;
}

}  // namespace TarnFramework::PlayHelpers

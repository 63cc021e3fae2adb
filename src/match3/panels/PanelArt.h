/** @file PanelArt.h Small pictures and effects the tools and magic panels, magics and flames share. */
#pragma once

#include <string>

namespace Brannok {
class CEntity;
class CSpriteEntity;
}

namespace TarnFramework::PanelArt {

// A sprite of the resource script as a child at the depth, handed to the entity manager; null without one.
Brannok::CSpriteEntity* AddSprite(Brannok::CEntity* parent, const std::string& name, float depth);
// A "Shock" ring that shrinks from the scale to nothing while it fades in, then goes.
void Shock(Brannok::CEntity* parent, float x, float y, float depth, float fromScale, float shrinkTime, float fadeInTime,
           float lifetime);
// The short flash the clock magic leaves where it acts.
void Blastwave(Brannok::CEntity* parent, float x, float y, float depth);
// The pulsing, turning glow behind a tool or magic that is ready; hidden until shown.
Brannok::CSpriteEntity* ReadyGlow(Brannok::CEntity* parent, float depth);
void ShowGlow(Brannok::CSpriteEntity* glow, bool on);
// A carried tool or magic hides the pointer the engine draws.
void ShowSystemCursor(bool visible);
void RemoveLater(Brannok::CEntity* entity, float seconds);

}  // namespace TarnFramework::PanelArt

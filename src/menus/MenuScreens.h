/** @file MenuScreens.h How the start-up screens and menus open each other and place their pictures. */
#pragma once

#include <string>

namespace Brannok {
class CEntity;
class CScreenEntity;
class CSpriteEntity;
}  // namespace Brannok

namespace TarnFramework {

// The alpha a start-up screen fades in from.
inline constexpr float kStartAlpha = 0.2f;

// Sets the layer and start alpha, starts the fade-in and hands the screen to the entity manager.
void OpenScreen(Brannok::CScreenEntity* screen, float layer, float startAlpha);
// A sprite of the resource script at the screen's centre (400, 300); it fades with its parent.
Brannok::CSpriteEntity* AddCentredSprite(Brannok::CEntity* parent, const std::string& sprite, float depth);
// Draws a sprite of the resource script at the screen alpha and leaves it as it was.
void DrawSprite(const std::string& sprite, float x, float y, float alpha);
void DrawSpriteStretched(const std::string& sprite, float x1, float y1, float x2, float y2, float alpha);

}  // namespace TarnFramework

/** @file ButtonFactory.h Three-state buttons cut from one sprite of the resource script, attached, placed and owned by the manager. */
#pragma once

#include <string>

namespace Brannok {
class CButtonEntity;
class CButtonListener;
class CEntity;
}  // namespace Brannok

namespace TarnFramework {

class CButtonEntityEx;

// The sprite is three equal frames stacked downwards: normal, hovered, pressed.
// A shortcut of 0 binds no key. A sprite the script lacks gives a button without
// pictures and an Error row.
Brannok::CButtonEntity* MakeButton(const std::string& captionKey, const std::string& name, Brannok::CEntity* parent,
                                   Brannok::CButtonListener* listener, const std::string& spriteName, float x, float y,
                                   float depth, int shortcut);
CButtonEntityEx* MakeButtonEx(const std::string& captionKey, const std::string& name, Brannok::CEntity* parent,
                              Brannok::CButtonListener* listener, const std::string& spriteName, float x, float y,
                              float depth, int shortcut);

}  // namespace TarnFramework

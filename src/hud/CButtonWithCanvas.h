/** @file CButtonWithCanvas.h A HUD button standing on its own canvas picture. */
#pragma once

#include "Engine/CEntity.h"
#include "Engine/EntityHandle.h"

#include <string>

namespace Brannok {
class CButtonListener;
class CSpriteEntity;
}

namespace TarnFramework {

class CButtonEntityEx;

class CButtonWithCanvas : public Brannok::CEntity {
public:
    CButtonWithCanvas(const std::string& buttonName, const std::string& canvasSprite);

    // Makes the canvas and the button; call once the entity has its parent and is in the manager.
    void Build(const std::string& captionKey, const std::string& buttonSprite, Brannok::CButtonListener* listener,
               float buttonScale);

    std::string canvas;
    Brannok::Handle<Brannok::CSpriteEntity> canvasEntity;
    Brannok::Handle<CButtonEntityEx> button;
};

}  // namespace TarnFramework

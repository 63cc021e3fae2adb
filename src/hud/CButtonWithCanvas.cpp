/** @file CButtonWithCanvas.cpp The canvas behind, the three-state button in front. */
#include "hud/CButtonWithCanvas.h"

#include "entities/ButtonFactory.h"
#include "entities/CButtonEntityEx.h"

#include "Engine/CEngine.h"
#include "Engine/CSpriteEntity.h"
#include "Engine/EntityManager.h"

#include "ResourceManager.h"

namespace TarnFramework {

// The entity is named after the button with "Canvas" appended, so "MENU" becomes "MENUCanvas";
// Build recovers the button name by cutting those six characters off again.
CButtonWithCanvas::CButtonWithCanvas(const std::string& buttonName, const std::string& canvasSprite)
    : canvas(canvasSprite)
{
    name = buttonName + "Canvas";
}

void CButtonWithCanvas::Build(const std::string& captionKey, const std::string& buttonSprite,
                              Brannok::CButtonListener* listener, float buttonScale)
{
    Brannok::CEngine* current = Brannok::CEngine::GetInstance();
    // Without a manager no canvas entity is made and canvasEntity stays empty, but the button is
    // still made below.
    if (Brannok::EntityManager* manager = GetManager()) {
        auto& made = manager->Create<Brannok::CSpriteEntity>();
        made.name = canvas;
        if (current && current->resources)
            made.SetSprite(current->resources->GetSprite(canvas.c_str()));
        made.SetParent(this);
        // Depth -1 keeps the canvas drawn behind the button.
        made.SetDepth(-1);
        canvasEntity = &made;
    }
    // Strips the six-character "Canvas" suffix that the constructor appended.
    const std::string buttonName = name.substr(0, name.size() - 6);
    CButtonEntityEx* made = MakeButtonEx(captionKey, buttonName, this, listener, buttonSprite, 0, 0, 1, 0);
    button = made;
    // The scale is applied only when MakeButtonEx returned a button.
    if (made)
        made->SetScale(buttonScale);
}

}  // namespace TarnFramework

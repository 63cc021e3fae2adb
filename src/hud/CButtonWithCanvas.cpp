/** @file CButtonWithCanvas.cpp The canvas behind, the three-state button in front. */
#include "hud/CButtonWithCanvas.h"

#include "entities/ButtonFactory.h"
#include "entities/CButtonEntityEx.h"
#include "play/PlayHelpers.h"

#include "Engine/CEngine.h"
#include "Engine/CSpriteEntity.h"

#include "ResourceManager.h"

namespace TarnFramework {

CButtonWithCanvas::CButtonWithCanvas(const std::string& buttonName, const std::string& canvasSprite)
    : canvas(canvasSprite)
{
    name = buttonName + "Canvas";
}

void CButtonWithCanvas::Build(const std::string& captionKey, const std::string& buttonSprite,
                              Brannok::CButtonListener* listener, float buttonScale)
{
    Brannok::CEngine* current = Brannok::CEngine::GetInstance();
    canvasEntity = new Brannok::CSpriteEntity();
    canvasEntity->name = canvas;
    if (current && current->resources)
        canvasEntity->SetSprite(current->resources->GetSprite(canvas.c_str()));
    canvasEntity->SetParent(this);
    canvasEntity->SetDepth(-1);
    canvasEntity = PlayHelpers::Adopt(canvasEntity);
    const std::string buttonName = name.substr(0, name.size() - 6);
    button = MakeButtonEx(captionKey, buttonName, this, listener, buttonSprite, 0, 0, 1, 0);
    if (button)
        button->SetScale(buttonScale);
}

}  // namespace TarnFramework

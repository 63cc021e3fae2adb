/** @file ButtonFactory.cpp Cutting the sheet into frames, the 0.9 hit box and the hand-over to the entity manager. */
#include "entities/ButtonFactory.h"

#include "entities/CButtonEntityEx.h"
#include "manager/ErrorReport.h"

#include "Engine/CEngine.h"
#include "Engine/EntityManager.h"

#include "ResourceManager.h"
#include "hgeQuadSprite.h"

namespace TarnFramework {

namespace {

constexpr int kFrames = 3;
// The art's soft edges are not part of the button.
constexpr float kHitShare = 0.9f;

// Shared by both factories. The caller allocates the button, and this function fills it in and
// registers it.
void Configure(Brannok::CButtonEntity* button, const std::string& captionKey, Brannok::CEntity* parent,
               const std::string& spriteName, float x, float y, float depth, int shortcut)
{
    Brannok::CEngine* engine = Brannok::CEngine::GetInstance();
    button->SetParent(parent);
    button->caption = captionKey;
    button->SetDepth(depth);
    button->SetPosition(x, y);
    button->shortcut = shortcut;

    // A missing engine or resource manager is handled like a missing sprite.
    hgeQuadSprite* sheet = engine && engine->resources ? engine->resources->GetSprite(spriteName.c_str()) : nullptr;
    if (!sheet) {
        // The button is still positioned and registered, just without any pictures.
        ReportError("Button sprite does not exist", "spriteName", spriteName);
    } else {
        float u = 0, v = 0, w = 0, h = 0;
        sheet->GetTextureRect(&u, &v, &w, &h);
        // Example: a sheet 180 pixels tall gives frames 60 tall.
        h /= kFrames;
        // The slot order matches the frames from top to bottom.
        hgeQuadSprite** slots[kFrames] = {&button->normalSprite, &button->hoverSprite, &button->pressedSprite};
        for (int i = 0; i < kFrames; ++i) {
            *slots[i] = new hgeQuadSprite(sheet->GetTexture(), u, v + static_cast<float>(i) * h, w, h);
            (*slots[i])->SetHotSpot(w / 2, h / 2);
        }
        // Example: a 120×60 frame gives a 108×54 hit rectangle.
        button->SetRect(w * kHitShare, h * kHitShare);
    }
    // Without an entity manager the button is not registered, but it is still returned to the
    // caller.
    if (engine && engine->entities)
        engine->entities->AddEntity(button);
}

}  // namespace

Brannok::CButtonEntity* MakeButton(const std::string& captionKey, const std::string& name, Brannok::CEntity* parent,
                                   Brannok::CButtonListener* listener, const std::string& spriteName, float x, float y,
                                   float depth, int shortcut)
{
    auto* button = new Brannok::CButtonEntity(name, listener);
    Configure(button, captionKey, parent, spriteName, x, y, depth, shortcut);
    return button;
}

CButtonEntityEx* MakeButtonEx(const std::string& captionKey, const std::string& name, Brannok::CEntity* parent,
                              Brannok::CButtonListener* listener, const std::string& spriteName, float x, float y,
                              float depth, int shortcut)
{
    // Same steps as MakeButton, but the button hit-tests on its opaque pixels.
    auto* button = new CButtonEntityEx(name, listener);
    Configure(button, captionKey, parent, spriteName, x, y, depth, shortcut);
    return button;
}

}  // namespace TarnFramework

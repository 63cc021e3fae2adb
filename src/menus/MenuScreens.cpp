/** @file MenuScreens.cpp Opening screens and drawing shared sprites at an alpha. */
#include "menus/MenuScreens.h"

#include "Engine/CEngine.h"
#include "Engine/CScreenEntity.h"
#include "Engine/CSpriteEntity.h"
#include "Engine/EntityManager.h"
#include "Engine/RenderColour.h"

#include "ResourceManager.h"
#include "hgeQuadSprite.h"

namespace TarnFramework {

namespace {

// Null when there is no engine, no resource manager, or no sprite by that name in the resource
// manager.
hgeQuadSprite* Shared(const std::string& name)
{
    Brannok::CEngine* engine = Brannok::CEngine::GetInstance();
    return engine && engine->resources ? engine->resources->GetSprite(name.c_str()) : nullptr;
}

// Sprites of the resource manager are shared: every corner goes back as it was.
template <typename Draw>
void InColour(hgeQuadSprite* sprite, float alpha, Draw&& draw)
{
    // A missing sprite draws nothing and leaves no colour to restore.
    if (!sprite)
        return;
    // Each of the four corners is saved separately, since they may differ.
    DWORD saved[4];
    for (int i = 0; i < 4; ++i)
        saved[i] = sprite->GetColour(i);
    // One colour, white at the given alpha, is applied for this draw.
    sprite->SetColour(Brannok::WhiteAt(alpha));
    draw(*sprite);
    // Each corner is put back with its own colour, so a sprite with differing corners looks as
    // before to every other user.
    for (int i = 0; i < 4; ++i)
        sprite->SetColour(saved[i], i);
}

}  // namespace

// OpenScreen takes ownership of the screen. With no entity manager it deletes the screen, so a
// caller must not use the pointer afterwards.
void OpenScreen(Brannok::CScreenEntity* screen, float layer, float startAlpha)
{
    Brannok::CEngine* engine = Brannok::CEngine::GetInstance();
    if (!engine || !engine->entities) {
        delete screen;
        return;
    }
    // Layer, starting alpha and fadingIn are set before adding. The logo screen, for example,
    // passes alpha 1.0 when skipped so loading stands at once.
    screen->SetLayer(layer);
    screen->SetAlpha(startAlpha);
    screen->fadingIn = 1;
    engine->entities->AddEntity(screen);
}

Brannok::CSpriteEntity* AddCentredSprite(Brannok::CEntity* parent, const std::string& sprite, float depth)
{
    // Returns null when there is no entity manager; otherwise the sprite is named after its
    // resource and centred at 400, 300.
    Brannok::CEngine* engine = Brannok::CEngine::GetInstance();
    if (!engine || !engine->entities)
        return nullptr;
    auto* made = new Brannok::CSpriteEntity();
    made->name = sprite;
    made->SetParent(parent);
    made->SetSprite(Shared(sprite));
    made->SetDepth(depth);
    made->SetPosition(400, 300);
    engine->entities->AddEntity(made);
    return made;
}

void DrawSprite(const std::string& sprite, float x, float y, float alpha)
{
    // The drawing happens inside InColour, which restores the sprite's colours afterwards.
    InColour(Shared(sprite), alpha, [&](hgeQuadSprite& s) { s.Draw(x, y); });
}

void DrawSpriteStretched(const std::string& sprite, float x1, float y1, float x2, float y2, float alpha)
{
    // This is the same alpha drawing as DrawSprite, with the sprite stretched between the two
    // corner points.
    InColour(Shared(sprite), alpha, [&](hgeQuadSprite& s) { s.DrawStretched(x1, y1, x2, y2); });
}

}  // namespace TarnFramework

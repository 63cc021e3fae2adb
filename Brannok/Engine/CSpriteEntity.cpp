/** @file CSpriteEntity.cpp Shared, copied and self-made sprites, and their drawing. */
#include "Engine/CSpriteEntity.h"

#include "Engine/CEngine.h"
#include "Engine/DrawnQuad.h"

#include "ResourceManager.h"
#include "hgeQuadSprite.h"

namespace Brannok {

namespace {

// An empty name, a missing engine or a missing resource manager give texture 0.
HTEXTURE TextureOf(CEngine* engine, const std::string& name)
{
    if (name.empty() || !engine || !engine->resources)
        return 0;
    return engine->resources->GetTexture(name.c_str());
}

}  // namespace

CSpriteEntity::CSpriteEntity() { active = 0; }

// Replacing with null deletes the sprite only when this entity made or copied it.
CSpriteEntity::~CSpriteEntity() { Replace(nullptr, false); }

void CSpriteEntity::Replace(hgeQuadSprite* next, bool owned)
{
    // Only an owned sprite is deleted, and not when it is passed in again, so setting the same
    // sprite keeps it valid.
    if (ownsSprite && sprite != next)
        delete sprite;
    sprite = next;
    ownsSprite = owned ? 1 : 0;
    // The current colour and the remembered base colour both take the sprite's colour, or white
    // without a sprite.
    spriteColour = colour = sprite ? sprite->GetColour() : 0xFFFFFFFF;
}

void CSpriteEntity::SetSprite(hgeQuadSprite* shared) { Replace(shared, false); }

void CSpriteEntity::CopySprite(const hgeQuadSprite* original)
{
    // The copy is owned; a null original leaves no sprite and nothing owned.
    Replace(original ? new hgeQuadSprite(*original) : nullptr, original != nullptr);
}

void CSpriteEntity::CreateSprite(const std::string& texture, float u, float v, float w, float h)
{
    auto* made = new hgeQuadSprite(TextureOf(engine, texture), u, v, w, h);
    // The hot spot is the centre: a 64 by 32 sprite gets (32, 16).
    made->SetHotSpot(w / 2, h / 2);
    Replace(made, true);
    // Self-made sprites start white, whatever colour the new sprite reports.
    colour = spriteColour = 0xFFFFFFFF;
}

void CSpriteEntity::CreateSpriteFromTexture(const std::string& texture)
{
    const HTEXTURE tex = TextureOf(engine, texture);
    // Without a texture or hge the sprite is 1 by 1 on texture 0; with `true`, HGE reports the
    // texture's original image size.
    float w = 1, h = 1;
    if (tex && engine && engine->hge) {
        w = static_cast<float>(engine->hge->Texture_GetWidth(tex, true));
        h = static_cast<float>(engine->hge->Texture_GetHeight(tex, true));
    }
    // An unfound texture is passed on as an empty name, which TextureOf turns into 0 without a
    // second lookup.
    CreateSprite(tex ? texture : std::string(), 0, 0, w, h);
}

void CSpriteEntity::Render()
{
    if (sprite)
        DrawInColour(*sprite, colour, *this, true);
}

}  // namespace Brannok

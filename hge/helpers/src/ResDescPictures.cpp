/** @file ResDescPictures.cpp Descriptors that create drawable objects: sprites, animations and fonts. */
#include "ResDesc.h"

#include "ResDescValues.h"
#include "ResourceManager.h"
#include "hgeFont.h"
#include "hgeFrameAnimation.h"

#include <algorithm>

using namespace resvalue;

namespace {

// Shared by sprites and animations, since an animation is a quad sprite; the defaulted corner
// arguments of SetColour and SetZ are used.
void Dress(hgeQuadSprite& s, const SpriteFields& f)
{
    s.SetColour(f.color);
    s.SetZ(f.z);
    s.SetBlendMode(f.blend);
    s.SetHotSpot(f.hotX, f.hotY);
    s.SetFlip(f.flipX, f.flipY);
}

// Drops one use of the held texture and clears the pointer, so a second call does nothing.
void LetGo(RTexture*& held)
{
    if (held) held->RemoveUser();
    held = nullptr;
}

} // namespace

RSprite::~RSprite()
{
    // The user count is zeroed so the sprite and its texture hold go away even while others still
    // hold the sprite.
    users = 0;
    Release();
}

uintptr_t RSprite::Get(ResourceManager& rm)
{
    freeWanted = false;
    if (!sprite) {
        // A missing texture still gives a sprite, drawn untextured.
        const HTEXTURE tex = rm.HoldTexture(fields.texture, group, &heldTexture);
        sprite = std::make_unique<hgeQuadSprite>(tex, fields.x, fields.y, fields.w, fields.h);
        Dress(*sprite, fields);
    }
    return uintptr_t(sprite.get());
}

void RSprite::Free()
{
    // A sprite still held, for instance by a particle system, is only marked; the last RemoveUser
    // then releases it.
    freeWanted = true;
    if (users == 0) Release();
}

void RSprite::RemoveUser()
{
    if (users > 0) --users;
    if (users == 0 && freeWanted) Release();
}

void RSprite::Release()
{
    freeWanted = false;
    // The sprite is destroyed before the texture is let go, so the texture is not freed while the
    // sprite still refers to it.
    sprite.reset();
    LetGo(heldTexture);
}

bool RSprite::ReadParameter(ScriptParser& p, ResourceManager& rm) { return SpriteParameter(p, rm, *this, fields); }

// Animations keep no user count: Free destroys the object at once.
RAnimation::~RAnimation() { Free(); }

uintptr_t RAnimation::Get(ResourceManager& rm)
{
    if (!anim) {
        const HTEXTURE tex = rm.HoldTexture(fields.texture, group, &heldTexture);
        anim = std::make_unique<hgeFrameAnimation>(tex, fields.frames, fields.fps, fields.x, fields.y, fields.w,
                                                   fields.h);
        Dress(*anim, fields);
        // The mode is set after Dress, from the value the Mode constants built up.
        anim->SetMode(fields.mode);
    }
    return uintptr_t(anim.get());
}

void RAnimation::Free()
{
    anim.reset();
    LetGo(heldTexture);
}

bool RAnimation::ReadParameter(ScriptParser& p, ResourceManager& rm)
{
    switch (p.Token()) {
    case ScriptToken::Frames: fields.frames = Int(p); return true;
    case ScriptToken::Fps: fields.fps = Float(p); return true;
    case ScriptToken::Mode: fields.mode = Mode(p, rm, fields.mode); return true;
    default: return SpriteParameter(p, rm, *this, fields);
    }
}

RFont::~RFont() { Free(); }

uintptr_t RFont::Get(ResourceManager& rm)
{
    if (!font && !unreadable) {
        // A Bitmap line naming a declared Texture's file cuts the glyphs from that very texture, so
        // text drawn among that sheet's sprites goes to the device in their batch.
        const hgeFont::SheetFinder sheets = [&](const std::string& path, HTEXTURE& texture) {
            return rm.HoldSheet(path, &heldTexture, texture);
        };
        auto loaded = std::make_unique<hgeFont>(fields.file.c_str(), fields.mipmap, sheets);
        // On failure the sheet the finder may have claimed is let go, as no font uses it, and
        // unreadable stops further attempts.
        unreadable = !loaded->IsLoaded();
        if (unreadable) {
            loaded.reset();
            LetGo(heldTexture);
            return 0;
        }
        font = std::move(loaded);
        // The declared settings are applied only when the font is made; changes made to the object
        // afterwards last until Free destroys it.
        font->SetColor(fields.color);
        font->SetZ(fields.z);
        font->SetBlendMode(fields.blend);
        font->SetScale(fields.scale);
        font->SetProportion(fields.proportion);
        font->SetTracking(fields.tracking);
        font->SetSpacing(fields.spacing);
        font->SetRotation(fields.rotation);
    }
    return uintptr_t(font.get());
}

void RFont::Free()
{
    font.reset();
    LetGo(heldTexture);
}

bool RFont::ReadParameter(ScriptParser& p, ResourceManager& rm)
{
    FontFields& f = fields;
    switch (p.Token()) {
    case ScriptToken::Filename: f.file = String(p); return true;
    case ScriptToken::Resgroup: group = Int(p); return true;
    case ScriptToken::Mipmap: f.mipmap = Bool(p); return true;
    case ScriptToken::Blendmode: f.blend = Blend(p, rm, f.blend); return true;
    case ScriptToken::Color: f.color = Color(p); return true;
    case ScriptToken::Zorder: f.z = Float(p); return true;
    case ScriptToken::Scale: f.scale = Float(p); return true;
    case ScriptToken::Proportion: f.proportion = Float(p); return true;
    case ScriptToken::Rotation: f.rotation = Float(p); return true;
    case ScriptToken::Tracking: f.tracking = Float(p); return true;
    case ScriptToken::Spacing: f.spacing = Float(p); return true;
    default: return false;
    }
}

RParticle::~RParticle() { Free(); }

uintptr_t RParticle::Get(ResourceManager& rm)
{
    if (!emitter && !unreadable) {
        // A sprite that is not declared gives the emitter a null sprite.
        auto* spriteDesc = static_cast<RSprite*>(rm.Find(ResType::Sprite, fields.sprite));
        auto* sprite = spriteDesc ? reinterpret_cast<hgeQuadSprite*>(spriteDesc->Get(rm)) : nullptr;
        auto made = std::make_unique<hgeEmitter>(fields.file.c_str(), sprite);
        unreadable = !made->IsValid();
        if (unreadable) return 0;
        emitter = std::move(made);
        // The sprite gains a user only once the emitter is valid, so a failed particle file leaves
        // no hold behind.
        if (spriteDesc) {
            spriteDesc->AddUser();
            heldSprite = spriteDesc;
        }
    }
    return uintptr_t(emitter.get());
}

void RParticle::Free()
{
    // The emitter goes before the sprite is let go, because RemoveUser may release a sprite whose
    // free was waiting.
    emitter.reset();
    if (heldSprite) heldSprite->RemoveUser();
    heldSprite = nullptr;
}

RDistort::~RDistort() { Free(); }

uintptr_t RDistort::Get(ResourceManager& rm)
{
    if (!mesh) {
        const DistortFields& f = fields;
        // A hostile script must not ask for billions of vertices.
        constexpr int kMaxMeshSide = 256;
        // Each side is capped separately; e.g. 1000 columns by 3 rows becomes 256 by 3.
        mesh = std::make_unique<hgeDistortionMesh>(std::min(f.columns, kMaxMeshSide), std::min(f.rows, kMaxMeshSide));
        mesh->SetTexture(rm.HoldTexture(f.texture, group, &heldTexture));
        mesh->SetTextureRect(f.x, f.y, f.w, f.h);
        mesh->SetBlendMode(f.blend);
        mesh->Clear(f.color, f.z);
    }
    return uintptr_t(mesh.get());
}

void RDistort::Free()
{
    mesh.reset();
    LetGo(heldTexture);
}

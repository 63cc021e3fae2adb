/** @file CAnimEntity.cpp Shared, copied and self-made animations, advanced and drawn. */
#include "Engine/CAnimEntity.h"

#include "Engine/CEngine.h"
#include "Engine/DrawnQuad.h"

#include "ResourceManager.h"
#include "hgeFrameAnimation.h"

namespace Brannok {

// Replacing with null deletes the animation if this entity owns it.
CAnimEntity::~CAnimEntity() { Replace(nullptr, false); }

void CAnimEntity::Replace(hgeFrameAnimation* next, bool owned)
{
    // The second test keeps a call that passes the animation already held from deleting it.
    if (ownsAnimation && animation != next)
        delete animation;
    animation = next;
    ownsAnimation = owned ? 1 : 0;
    // Both colours are reset to the new animation's colour, or to opaque white when there is none,
    // so any earlier tint is lost.
    animationColour = colour = animation ? animation->GetColour() : 0xFFFFFFFF;
}

void CAnimEntity::SetAnimation(hgeFrameAnimation* shared) { Replace(shared, false); }

void CAnimEntity::CopyAnimation(const hgeFrameAnimation* original)
{
    // The entity owns its own deep copy; a null original just clears the animation.
    Replace(original ? new hgeFrameAnimation(*original) : nullptr, original != nullptr);
}

void CAnimEntity::CreateAnimation(const std::string& texture, int frames, float fps, float x, float y, float w,
                                  float h)
{
    HTEXTURE tex = 0;
    if (!texture.empty() && engine && engine->resources)
        tex = engine->resources->GetTexture(texture.c_str());
    // A frame rate of 0 would make every frame last forever and divide by zero in its duration.
    auto* made = new hgeFrameAnimation(tex, frames > 0 ? frames : 1, fps > 0 ? fps : 1, x, y, w, h);
    made->SetHotSpot(w / 2, h / 2);
    Replace(made, true);
    // Self-made frames start white whatever colour the constructor gave them.
    colour = animationColour = 0xFFFFFFFF;
}

void CAnimEntity::Update(float dt)
{
    if (animation)
        animation->Update(dt);
}

void CAnimEntity::Render()
{
    // Nothing is drawn until an animation is set.
    if (animation)
        DrawInColour(*animation, colour, *this, true);
}

}  // namespace Brannok

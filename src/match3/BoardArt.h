/** @file BoardArt.h Small drawing and animation helpers the board entities share. */
#pragma once

#include "Engine/EntityHandle.h"

#include <string>

class hgeQuadSprite;
class hgeFrameAnimation;

namespace Brannok {
class CAnimationEffector;
class CEntity;
}

namespace TarnFramework::BoardArt {

inline constexpr float kCellSize = 50.0f;

// Null in a run without resources: the board then plays unseen.
hgeQuadSprite* Sprite(const std::string& name);
hgeFrameAnimation* Animation(const std::string& name);
// Draws at absolute coordinates with the alpha given; silent without the sprite.
void Draw(hgeQuadSprite* sprite, float x, float y, float angle, float scale, float alpha);

using AnimationHandle = Brannok::Handle<Brannok::CAnimationEffector>;

// A one-off key-frame animation on the entity, to be given its keys and then started.
Brannok::CAnimationEffector* NewAnimation(Brannok::CEntity* target);
// Starts it and hands it to the entity manager; null afterwards when there was none to take it.
void Start(Brannok::CAnimationEffector*& animation);

// An animation the entity keeps: made on the target in the target's entity manager and kept in the handle,
// to be given its keys and then started; null without an entity manager.
Brannok::CAnimationEffector* Animate(AnimationHandle& kept, Brannok::CEntity* target);
void Start(const AnimationHandle& animation);
// The same, already played for this frame's time: the entity manager updates a new effector only from the
// next frame, and a piece that stood still for that frame at every step would fall visibly slower.
void StartNow(const AnimationHandle& animation);
bool IsDone(const AnimationHandle& animation);
// Done as soon as its clock has reached the last key, not a frame later when it steps past it.
bool FinishIfEnded(const AnimationHandle& animation);
// More than 95 % played counts as done: the rest is jumped over.
bool FinishIfNearlyDone(const AnimationHandle& animation);
void Drop(AnimationHandle& animation);

// A one-off particle burst at (x, y) in the owner's frame, removed after its lifetime.
void Burst(Brannok::CEntity* owner, float x, float y, float depth, const char* sprite, const char* particleFile,
           float lifetime);

float RandomFloat(float low, float high);
int RandomInt(int low, int high);

}  // namespace TarnFramework::BoardArt

/** @file BoardArt.h Small drawing and animation helpers the board entities share. */
#pragma once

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

// A key-frame animation on the entity, started and handed to the entity manager.
Brannok::CAnimationEffector* NewAnimation(Brannok::CEntity* target);
// Null afterwards when no entity manager took it.
void Start(Brannok::CAnimationEffector*& animation);
// The same, already played for this frame's time: the entity manager updates a new effector only from the
// next frame, and a piece that stood still for that frame at every step would fall visibly slower.
void StartNow(Brannok::CAnimationEffector*& animation);
bool IsDone(const Brannok::CAnimationEffector* animation);
// Done as soon as its clock has reached the last key, not a frame later when it steps past it.
bool FinishIfEnded(Brannok::CAnimationEffector* animation);
// More than 95 % played counts as done: the rest is jumped over.
bool FinishIfNearlyDone(Brannok::CAnimationEffector* animation);
void Drop(Brannok::CAnimationEffector*& animation);

// A one-off particle burst at (x, y) in the owner's frame, removed after its lifetime.
void Burst(Brannok::CEntity* owner, float x, float y, float depth, const char* sprite, const char* particleFile,
           float lifetime);

float RandomFloat(float low, float high);
int RandomInt(int low, int high);

}  // namespace TarnFramework::BoardArt

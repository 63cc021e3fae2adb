/** @file hgePixelHit.h Whether a screen point lies over an opaque texel of a drawn sprite or animation frame. */
#pragma once

class hgeQuadSprite;
class hgeFrameAnimation;

// Where and how an entity draws the picture: its absolute position, angle (radians) and scales.
struct hgeHitPlacement {
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

bool SpritePixelHit(const hgeHitPlacement& at, const hgeQuadSprite& sprite, float px, float py);
bool FramePixelHit(const hgeHitPlacement& at, const hgeFrameAnimation& anim, float px, float py);

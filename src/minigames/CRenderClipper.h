/** @file CRenderClipper.h A clip rectangle that a picture can switch on for its own draw. */
#pragma once

class HGE;

namespace TarnFramework {

class CRenderClipper {
public:
    virtual ~CRenderClipper() = default;

    void SetClipRect(float x, float y, float width, float height);
    void DisableClip() { clipEnabled = false; }
    bool IsClipEnabled() const { return clipEnabled; }

    // Pixels of the 800 x 600 picture; the renderer wants whole ones.
    void ApplyClip(HGE& hge) const;
    static void ResetClip(HGE& hge);

    float clipX = 0, clipY = 0, clipWidth = 0, clipHeight = 0;
    bool clipEnabled = false;
};

}  // namespace TarnFramework

/** @file CTextEntityEx.h Text in a named font: aligned or word-wrapped in a box, coloured, clipped, rotated, and hoverable. */
#pragma once

#include "Engine/CGUIEntity.h"

#include <cstdint>
#include <string>

class hgeFont;

namespace Brannok {
class CButtonListener;
}

namespace TarnFramework {

class CTextEntityEx : public Brannok::CGUIEntity {
public:
    static constexpr const char* kDefaultFont = "Main";
    static constexpr float kNoBox = -1;

    CTextEntityEx();

    void Update(float dt) override;
    void Render() override;
    void OnMoved() override;
    void OnHover(bool entered) override;
    bool HitTest(float px, float py) override;

    void SetFont(const std::string& fontName);
    void SetText(const std::string& newText) { text = newText; }
    void SetAlign(int align) { alignment = align; }
    // Width -1: one line however long; otherwise the text wraps inside the box.
    void SetBox(float width, float height);
    void SetColour(uint32_t argb) { colour = argb; }
    void SetTracking(float value);
    void SetSpacing(float value);
    // Relative to the parent, in screen pixels.
    void SetClipRect(float cx, float cy, float w, float h);
    // Relative to the entity.
    void SetHitRect(float hx, float hy, float w, float h);

    hgeFont* GetFont() const;

    std::string font = kDefaultFont;
    std::string text;
    int alignment = 2;
    float boxWidth = kNoBox, boxHeight = kNoBox;
    uint32_t colour = 0xFFFFFFFF;
    float tracking = 0, spacing = 1;
    unsigned char useTracking = 0, useSpacing = 0;
    float scaleFactor = 1;
    float textScale = 1;
    // The font draws every line the same way; kept for callers that set it.
    int lineMode = 2;
    unsigned char clipped = 0;
    float clipX = 0, clipY = 0, clipW = 0, clipH = 0;
    // left, top, right, bottom relative to the entity
    float hitLeft = 0, hitTop = 0, hitRight = 0, hitBottom = 0;
    Brannok::CButtonListener* listener = nullptr;
};

// Made, given its font and text and handed to the entity manager; the caller attaches and places it.
CTextEntityEx* MakeText(const std::string& fontName, const std::string& text);

}  // namespace TarnFramework

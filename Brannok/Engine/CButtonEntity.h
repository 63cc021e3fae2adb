/** @file CButtonEntity.h A three-state button with an optional caption and keyboard shortcut. */
#pragma once

#include "Engine/CGUIEntity.h"

#include <cstdint>
#include <string>

class hgeQuadSprite;

namespace Brannok {

class CButtonListener;

class CButtonEntity : public CGUIEntity {
public:
    CButtonEntity(const std::string& buttonName, CButtonListener* buttonListener);
    ~CButtonEntity() override;

    void Update(float dt) override;
    void Render() override;
    void Resume() override;
    void OnHover(bool entered) override;
    void OnLeftButton(bool down) override;

    // Normal, hover and pressed pictures stacked downwards on one texture, each w x h.
    void SetSprites(const std::string& texture, float u, float v, float w, float h);

    CButtonListener* listener;
    std::string caption;  // string-table key; empty = none
    uint32_t colour = 0xFFFFFFFF;
    hgeQuadSprite* normalSprite = nullptr;
    hgeQuadSprite* hoverSprite = nullptr;
    hgeQuadSprite* pressedSprite = nullptr;
    unsigned char hoverShown = 0;
    unsigned char pressedShown = 0;
    int shortcut = 0;  // virtual key; 0 = none
    float captionOffsetX = 0, captionOffsetY = 0;
    float captionScale = 1.0f;

    static constexpr const char* kCaptionFont = "Main";
    // The share of the face's width a caption may take before it is drawn narrower.
    static constexpr float kCaptionRoom = 0.86f;

protected:
    void RenderCaption();
    // True in the frame the shortcut key was pressed; releases a shortcut press once the key is up.
    bool PollShortcut();

private:
    void FreeSprites();
    unsigned char shortcutHeld = 0;
};

}  // namespace Brannok

/** @file CHiddenPanel.h The bottom panel of a hidden-object scene: it rises into view at the start and sinks at the end. */
#pragma once

#include "Engine/CEntity.h"

namespace TarnFramework {

class CHiddenPanel : public Brannok::CEntity {
public:
    static constexpr const char* kSprite = "HO_BottomPanel";
    static constexpr float kSlideTime = 1.0f;
    // Used when the sprite is missing, so the list still has a place.
    static constexpr float kDefaultHeight = 100.0f;

    CHiddenPanel();

    void Update(float dt) override;
    void Render() override;

    // Moves by dy over the slide time, from where it is now.
    void Slide(float dy);
    bool IsSliding() const { return sliding; }
    float Height() const;

private:
    bool sliding = false;
    float fromY = 0, toY = 0, elapsed = 0;
};

}  // namespace TarnFramework

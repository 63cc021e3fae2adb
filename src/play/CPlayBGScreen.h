/** @file CPlayBGScreen.h The play background: a whole texture, dimmed behind a running field. */
#pragma once

#include "Engine/CScreenEntity.h"
#include "Engine/EntityHandle.h"

#include <string>

namespace Brannok {
class CSpriteEntity;
}

namespace TarnFramework {

class CDistortionEntity;

class CPlayBGScreen : public Brannok::CScreenEntity {
public:
    static constexpr float kStartAlpha = 0.4f;
    static constexpr float kDimRate = 0.5f;  // of full darkness per second
    static constexpr float kOverlayLayer = 1.8f;

    CPlayBGScreen();

    void Update(float dt) override;

    void SetBackground(const std::string& texture);
    // 0 to 100 percent of darkness; the overlay moves toward it.
    void SetDimming(int percent);
    float GetDimming() const { return current; }
    float GetDimTarget() const { return target; }
    const std::string& GetBackground() const { return backgroundName; }

    Brannok::Handle<CDistortionEntity> background;
    Brannok::Handle<Brannok::CSpriteEntity> overlay;

private:
    void ApplyOverlay();

    std::string backgroundName;
    float current = 0;
    float target = 0;
    float direction = 0;
};

}  // namespace TarnFramework

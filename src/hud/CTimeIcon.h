/** @file CTimeIcon.h The level clock: a bar that empties as the field's time runs, and a pulsing warning near the end. */
#pragma once

#include "Engine/CEntity.h"
#include "Engine/EntityHandle.h"

namespace Brannok {
class CAnimationEffector;
class CSpriteEntity;
}

namespace TarnFramework {

class CFieldScreen;

class CTimeIcon : public Brannok::CEntity {
public:
    static constexpr float kMinLimit = 0.001f;
    static constexpr float kWarnWidth = 40.0f;
    static constexpr float kWarnInterval = 0.5f;

    CTimeIcon();

    void Update(float dt) override;
    void Render() override;
    void OnAdded() override;

    void SetField(CFieldScreen* measured) { field = measured; }
    CFieldScreen* GetField() const;
    // The bar's width for a limit, an elapsed time and the bar offset.
    static float BarWidth(float fullWidth, float limit, float elapsed, float offset);
    float GetBarWidth() const { return barWidth; }
    bool IsWarning() const { return warning; }
    // True while "UNTIMED" is shown instead of the bar: without a field or in relax mode.
    bool ShowsUntimed() const;

    Brannok::Handle<CFieldScreen> field;
    Brannok::Handle<Brannok::CSpriteEntity> clock;
    Brannok::Handle<Brannok::CAnimationEffector> pulse;
    float fullWidth = 100, fullHeight = 16;
    float barWidth = 100;
    bool idle = true;
    float sinceWarning = 0;
    int warnings = 0;

private:
    bool warning = false;
};

}  // namespace TarnFramework

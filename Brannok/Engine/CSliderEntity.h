/** @file CSliderEntity.h A horizontal bar with a cursor, reporting a value from 0 to 1. */
#pragma once

#include "Engine/CGUIEntity.h"
#include "Engine/CSlCurListener.h"

#include <string>

namespace Brannok {

class CSliderListener;
class CSlCurEntity;

class CSliderEntity : public CGUIEntity, public CSlCurListener {
public:
    // The cursor sits this much in front of the bar.
    static constexpr float kCursorDepth = 2.0f;

    CSliderEntity(const std::string& sliderName, CSliderListener* sliderListener);

    void Render() override;
    void OnLeftButton(bool down) override;
    void OnCursorDragged() override;

    void SetBarSprite(const std::string& spriteName) { barSprite = spriteName; }
    void SetCursorSprite(const std::string& spriteName);
    void SetCursorSize(float w, float h);
    // Places the cursor without telling the listener.
    void SetValue(float v);

    CSliderListener* listener;
    std::string barSprite;
    CSlCurEntity* cursor;
    float value = 0;
    float margin = 0;

private:
    float TrackStart() const { return left + margin; }
    float TrackSpan() const { return (right - margin) - (left + margin); }
    void MoveTo(float mx);
};

}  // namespace Brannok

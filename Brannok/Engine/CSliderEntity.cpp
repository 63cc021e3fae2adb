/** @file CSliderEntity.cpp Turning a cursor position into a value, and a value into a cursor position. */
#include "Engine/CSliderEntity.h"

#include "Engine/CEngine.h"
#include "Engine/CSlCurEntity.h"
#include "Engine/CSliderListener.h"
#include "Engine/DrawnQuad.h"
#include "Engine/EntityManager.h"

#include "ResourceManager.h"

#include <algorithm>

namespace Brannok {

CSliderEntity::CSliderEntity(const std::string& sliderName, CSliderListener* sliderListener)
    : listener(sliderListener), cursor(new CSlCurEntity(this))
{
    name = sliderName;
    cursor->name = sliderName + "Cursor";
    cursor->SetParent(this);
    cursor->SetDepth(kCursorDepth);
    if (EntityManager* manager = GetManager())
        manager->AddEntity(cursor);
}

void CSliderEntity::SetCursorSprite(const std::string& spriteName) { cursor->sprite = spriteName; }

void CSliderEntity::SetCursorSize(float w, float h)
{
    cursor->SetRectAt(GetAbsX() - w / 2, GetAbsY() - h / 2, w, h);
    margin = w / 2;
}

void CSliderEntity::SetValue(float v)
{
    value = std::clamp(v, 0.0f, 1.0f);
    const float span = TrackSpan();
    cursor->SetAbsX(span > 0 ? TrackStart() + value * span : (left + right) / 2);
}

void CSliderEntity::MoveTo(float mx)
{
    const float span = TrackSpan();
    // A bar no wider than its cursor has no track: the cursor stays in the middle at value 0.
    float x = (left + right) / 2;
    if (span > 0) {
        x = std::clamp(mx, TrackStart(), right - margin);
        value = std::clamp((x - TrackStart()) / span, 0.0f, 1.0f);
    } else {
        value = 0;
    }
    cursor->SetAbsX(x);
    if (listener)
        listener->OnSliderChanged(name, value);
}

void CSliderEntity::OnLeftButton(bool down)
{
    if (down)
        MoveTo(MouseX());
}

void CSliderEntity::OnCursorDragged()
{
    // Past either end the knob rests at that end, so a quick drag still reaches 0 or 1.
    MoveTo(MouseX());
}

void CSliderEntity::Render()
{
    hgeQuadSprite* shared = engine && engine->resources ? engine->resources->GetSprite(barSprite.c_str()) : nullptr;
    if (shared)
        DrawInColour(*shared, 0xFFFFFFFF, *this, false);
}

}  // namespace Brannok

/** @file CTextEntity.cpp Placing and colouring one line of text, then leaving the shared font as it was. */
#include "Engine/CTextEntity.h"

#include "Engine/CEngine.h"
#include "Engine/RenderColour.h"

#include "ResourceManager.h"
#include "StringManager.h"
#include "hgeFont.h"

#include <algorithm>

namespace Brannok {

namespace {
// Lifts the line so the game's fonts sit on the entity's point; grows with the scale.
constexpr float kRaisePerScale = 10.0f;
}  // namespace

CTextEntity::CTextEntity() { active = 0; }

void CTextEntity::SetText(const std::string& fontName, const std::string& newText, bool key)
{
    font = fontName;
    text = newText;
    isKey = key ? 1 : 0;
}

const char* CTextEntity::GetShownText() const
{
    if (!isKey)
        return text.c_str();
    return engine && engine->strings ? engine->strings->Lookup(text.c_str()) : nullptr;
}

void CTextEntity::Render()
{
    hgeFont* shared = engine && engine->resources ? engine->resources->GetFont(font.c_str()) : nullptr;
    const char* shown = GetShownText();
    if (!shared || !shown)
        return;  // an undeclared font or a missing key draws nothing
    const float savedScale = shared->GetScale();
    const float scale = std::max(GetAbsScaleX(), GetAbsScaleY());
    shared->SetScale(scale);
    shared->SetColor(WhiteAt(GetAbsAlpha()));
    // The line height is the font's own, unscaled: the placement the game's screens were laid out with.
    const float top = GetAbsY() - shared->GetHeight() * 0.5f - scale * kRaisePerScale;
    shared->DrawText(GetAbsX(), top, HGETEXT_CENTER, shown);
    shared->SetColor(0xFFFFFFFF);
    shared->SetScale(savedScale);
}

}  // namespace Brannok

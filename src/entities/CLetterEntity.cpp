/** @file CLetterEntity.cpp Drawing the character centred above the letter's point, in its alpha and scale. */
#include "entities/CLetterEntity.h"

#include "Engine/CEngine.h"
#include "Engine/RenderColour.h"

#include "ResourceManager.h"
#include "hgeFont.h"

#include <algorithm>

namespace TarnFramework {

namespace {
// The letter stands on its point: lifted by its own size and a fixed margin.
constexpr float kLiftPerScale = 30.0f;
constexpr float kLift = 20.0f;
}  // namespace

CLetterEntity::CLetterEntity(unsigned char shown, const std::string& fontName) : letter(shown), font(fontName)
{
    active = 0;
}

void CLetterEntity::Render()
{
    hgeFont* shared = engine && engine->resources ? engine->resources->GetFont(font.c_str()) : nullptr;
    if (!shared)
        return;
    const float scale = std::max(GetAbsScaleX(), GetAbsScaleY());
    if (scale <= 0)
        return;
    const float savedScale = shared->GetScale();
    const DWORD savedColour = shared->GetColor();
    shared->SetScale(scale);
    shared->SetColor(Brannok::WhiteAt(GetAbsAlpha()));
    shared->DrawFormatted(GetAbsX(), GetAbsY() - kLiftPerScale * scale - kLift, HGETEXT_CENTER, "%c", letter);
    shared->SetScale(savedScale);
    shared->SetColor(savedColour);
}

}  // namespace TarnFramework

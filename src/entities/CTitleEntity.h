/** @file CTitleEntity.h A word whose letters drop or pop in one after another. */
#pragma once

#include "Engine/CEntity.h"
#include "Engine/EntityHandle.h"

#include <string>
#include <vector>

namespace TarnFramework {

class CLetterEntity;

class CTitleEntity : public Brannok::CEntity {
public:
    enum Style { kDrop = 0, kPop = 1 };
    static constexpr float kLetterScale = 0.9f;
    static constexpr float kLetterDelay = 0.05f;

    CTitleEntity();

    // Needs the entity manager (the letters and their effectors join it) and a parent set before.
    void ShowText(const std::string& text, const std::string& fontName, int style);

    // Seconds from ShowText until the last letter's animation has ended.
    static float Duration(size_t letters, int style);

    std::vector<Brannok::Handle<CLetterEntity>> letters;
};

}  // namespace TarnFramework

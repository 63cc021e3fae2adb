/** @file CLetterEntity.h One character of an animated title. */
#pragma once

#include "Engine/CEntity.h"

#include <string>

namespace TarnFramework {

class CLetterEntity : public Brannok::CEntity {
public:
    CLetterEntity(unsigned char shown, const std::string& fontName);

    void Render() override;

    unsigned char letter;
    std::string font;
};

}  // namespace TarnFramework

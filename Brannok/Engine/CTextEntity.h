/** @file CTextEntity.h One line of text in a named bitmap font, centred on the entity. */
#pragma once

#include "Engine/CEntity.h"

#include <string>

namespace Brannok {

class CTextEntity : public CEntity {
public:
    CTextEntity();

    void Render() override;

    void SetText(const std::string& fontName, const std::string& newText, bool key);
    // What would be drawn: the string-table entry for a key (null when missing), else the text.
    const char* GetShownText() const;

    std::string text;
    std::string font;
    unsigned char isKey = 0;
};

}  // namespace Brannok

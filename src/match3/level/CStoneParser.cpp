/** @file CStoneParser.cpp The children char, texture, key, dkey and content of a stone. */
#include "match3/level/CStoneParser.h"

#include "fields/TypeContent.h"
#include "manager/ErrorReport.h"
#include "manager/ResType.h"
#include "match3/SStoneInfo.h"
#include "match3/level/SMatch3Level.h"

#include <cstring>
#include <stdexcept>

namespace TarnFramework {

// The shared definition joins the level at construction, so it is listed even if a later child
// throws.
CStoneParser::CStoneParser(SMatch3Level& level) : stone(std::make_shared<SStoneInfo>())
{
    level.stones.push_back(stone);
}

void CStoneParser::EndElement(const char* name)
{
    // Depth 1 is the end of the stone element; the lock check waits until then so it sees key and
    // dkey whatever their order.
    if (Depth() == 1) {
        // A lock needs an item kind the board can draw; any other number would lock nothing.
        if (stone->key != 0 && (stone->key < RES_COIN || stone->key > RES_LIFE)) {
            ReportError("Stone lock key out of range, the stone gets no lock", "key", stone->key);
            stone->key = 0;
            stone->dkey = 0;
        }
        return;
    }
    if (Depth() != 2)
        return;
    const std::string text = Text();
    if (std::strcmp(name, "char") == 0) {
        // Only the first character is kept; an empty text gives 0.
        stone->ch = text.empty() ? 0 : text[0];
    } else if (std::strcmp(name, "texture") == 0) {
        // The 128-byte field also holds the terminator, so 127 characters is the most a texture
        // may have.
        if (text.size() >= SStoneInfo::kTextureField)
            throw std::length_error("stone texture longer than 127 characters: " + text);
        stone->texture = text;
    } else if (std::strcmp(name, "key") == 0) {
        stone->key = ToInt(text);
    } else if (std::strcmp(name, "dkey") == 0) {
        // dkey sets the lock kind as well as the second-chain flag; if both key and dkey are
        // given, the later one decides the kind.
        stone->key = ToInt(text);
        stone->dkey = 1;
    } else if (std::strcmp(name, "content") == 0) {
        if (text.size() >= SStoneInfo::kContentField)
            throw std::length_error("stone content longer than 31 characters: " + text);
        stone->content = text;
        // The content name is resolved to its id once, here, so later code can use the id without
        // looking it up again.
        stone->contentId = LookupContent(text);
    }
}

}  // namespace TarnFramework

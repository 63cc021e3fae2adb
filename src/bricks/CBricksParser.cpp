/** @file CBricksParser.cpp The elements of a tile-pair level; a tile that could never be played refuses the level. */
#include "bricks/CBricksParser.h"

#include "fields/TypeContent.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace TarnFramework {

namespace {

// Exact, case-sensitive comparison of element names; both pointers must be non-null.
bool Is(const char* name, const char* wanted) { return std::strcmp(name, wanted) == 0; }

}  // namespace

// Converts with ToFloat, then rejects NaN and infinities so no tile or field position can poison
// later layout math. The message names the value and quotes the raw text.
float CBricksParser::Finite(const std::string& text, const char* what)
{
    const float value = ToFloat(text);
    if (!std::isfinite(value))
        throw std::invalid_argument(std::string("bricks ") + what + " is not a finite number: " + text);
    return value;
}

void CBricksParser::StartElement(const char* name, const char** attributes)
{
    // Depth 2 means a direct child of the bricks element, which closes at depth 1. A second field
    // throws instead of overwriting the first.
    if (Depth() == 2 && Is(name, "field")) {
        if (sawField)
            throw std::invalid_argument("bricks level with two fields");
        sawField = true;
        // Both attributes are optional, but a y needs the x before it.
        if (HasAttributes(attributes)) {
            level.x = Finite(Attribute(attributes, 0), "field x");
            // The attribute array alternates names and values and ends in null, so a non-null
            // third entry means a second attribute exists. That attribute is read as y by
            // position, whatever its name.
            if (attributes[2])
                level.y = Finite(Attribute(attributes, 1), "field y");
        }
    } else if (Depth() == 2 && Is(name, "help")) {
        // While this is set, depth-3 children are collected as help names and never mistaken for
        // tiles.
        inHelp = true;
    } else if (Depth() == 3 && !inHelp && Is(name, "brick")) {
        // Resetting here keeps values from the previous tile from leaking into this one. Clearing
        // sawChar lets EndBrick catch a tile with no char.
        brick = {};
        contentName.clear();
        sawChar = false;
    }
}

void CBricksParser::EndElement(const char* name)
{
    const int depth = Depth();
    const std::string text = Text();
    // Closing the bricks element itself validates the whole level and builds it.
    if (depth == 1) {
        Finish();
    } else if (depth == 2 && Is(name, "time")) {
        level.timeLimit = Finite(text, "time");
        if (level.timeLimit < 0)
            throw std::invalid_argument("bricks level with a negative time");
    } else if (depth == 3 && !inHelp && Is(name, "brick")) {
        EndBrick();
    } else if (depth == 2 && Is(name, "help")) {
        inHelp = false;
    } else if (depth == 3 && inHelp) {
        // The child elements' names say nothing; their texts are the help names.
        level.help.push_back(text);
    } else if (depth == 4) {
        // Depth 4 holds a tile's own children. Unknown ones are ignored, and a repeated child
        // overwrites the earlier value.
        if (Is(name, "char")) {
            brick.picture = ToInt(text);
            sawChar = true;
        } else if (Is(name, "posx")) {
            brick.x = Finite(text, "posx");
        } else if (Is(name, "posy")) {
            brick.y = Finite(text, "posy");
        } else if (Is(name, "posz")) {
            brick.depth = Finite(text, "posz");
        } else if (Is(name, "content")) {
            contentName = text;
        }
    }
}

void CBricksParser::EndBrick()
{
    // The tile number is 1-based, so the third tile is reported as "bricks tile 3".
    const std::string which = "bricks tile " + std::to_string(level.bricks.size() + 1);
    if (!contentName.empty()) {
        brick.content = LookupContent(contentName);
        if (brick.content == CONTENT_NONE)
            throw std::invalid_argument(which + " holds the unknown content \"" + contentName + "\"");
    }
    // A content tile needs no picture. A plain tile must have a char from 1 to 5, so char 6
    // refuses the level.
    if (brick.content == CONTENT_NONE) {
        if (!sawChar)
            throw std::invalid_argument(which + " has no char");
        if (brick.picture < kFirstPicture || brick.picture > kLastPicture)
            throw std::invalid_argument(which + " shows picture " + std::to_string(brick.picture) +
                                        ", which no token has");
    }
    // Checked before the push, so at most kMaxBricks tiles are kept and the 5001st throws.
    if (level.bricks.size() >= kMaxBricks)
        throw std::invalid_argument("bricks level with more than " + std::to_string(kMaxBricks) + " tiles");
    level.bricks.push_back(brick);
}

void CBricksParser::Finish()
{
    // The level needs a field and at least one tile. The build callback is optional and receives
    // the level as a mutable reference.
    if (!sawField)
        throw std::invalid_argument("bricks level without a field");
    if (level.bricks.empty())
        throw std::invalid_argument("bricks level without tiles");
    if (build)
        build(level);
}

}  // namespace TarnFramework

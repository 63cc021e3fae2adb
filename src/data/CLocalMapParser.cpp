/** @file CLocalMapParser.cpp Builds one SLocalMapInfo and gives it to the game manager when it ends. */
#include "data/CLocalMapParser.h"

#include "data/CBuildingParser.h"
#include "data/SLocalMapInfo.h"
#include "manager/CGameManager.h"

#include <cstring>

namespace TarnFramework {

void CLocalMapParser::StartElement(const char* name, const char** attributes)
{
    // Depth 1 is the localmap element. Its number is one more than the maps the manager holds; the
    // map is added only when it closes.
    if (Depth() == 1) {
        map = std::make_shared<SLocalMapInfo>();
        map->name = Attribute(attributes, 0);
        map->number = manager.GetLocalMapCount() + 1;
    } else if (std::strcmp(name, "bubbles") == 0) {
        // Each bubbles element adds one point from its first two attributes, read by position.
        map->bubblePoints.emplace_back(ToFloat(Attribute(attributes, 0)), ToFloat(Attribute(attributes, 1)));
    } else if (std::strcmp(name, "building") == 0) {
        // A building element goes to a nested reader over this map, which numbers it and appends
        // it.
        BeginNested(std::make_unique<CBuildingParser>(*map), name, attributes);
    }
}

void CLocalMapParser::EndElement(const char* name)
{
    // The manager receives the map only when its element closes, with everything filled in.
    if (Depth() == 1)
        manager.AddLocalMap(map);
    else if (std::strcmp(name, "background") == 0)
        map->background = Text();
}

}  // namespace TarnFramework

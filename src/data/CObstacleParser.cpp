/** @file CObstacleParser.cpp Fills an SObstacleInfo; its id is its place among the obstacles. */
#include "data/CObstacleParser.h"

#include "data/SObstacleInfo.h"
#include "manager/CGameManager.h"

#include <cstring>

namespace TarnFramework {

void CObstacleParser::StartElement(const char*, const char**)
{
    // A fresh record starts at depth 1, the obstacle element itself. EndElement assumes it exists.
    if (Depth() == 1)
        obstacle = std::make_shared<SObstacleInfo>();
}

void CObstacleParser::EndElement(const char* name)
{
    if (Depth() == 1) {
        // The id is the manager's count before adding, so the first obstacle gets 0 and the second
        // gets 1.
        obstacle->id = manager.GetObstacleCount();
        manager.AddObstacle(obstacle);
    } else if (std::strcmp(name, "name") == 0) {
        obstacle->name = Text();
    } else if (std::strcmp(name, "visible_name") == 0) {
        // The visible name is resolved through the manager's text lookup, while name and
        // sprite_name keep their raw text.
        obstacle->visibleName = manager.LookupText(Text());
    } else if (std::strcmp(name, "sprite_name") == 0) {
        obstacle->spriteName = Text();
    } else if (std::strcmp(name, "sizex") == 0) {
        obstacle->sizeX = ToInt(Text());
    } else if (std::strcmp(name, "sizey") == 0) {
        obstacle->sizeY = ToInt(Text());
    }
}

}  // namespace TarnFramework

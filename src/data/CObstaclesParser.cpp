/** @file CObstaclesParser.cpp Hands every obstacle element to a CObstacleParser. */
#include "data/CObstaclesParser.h"

#include "data/CObstacleParser.h"

#include <cstring>

namespace TarnFramework {

void CObstaclesParser::StartElement(const char* name, const char** attributes)
{
    if (std::strcmp(name, "obstacle") == 0)
        BeginNested(std::make_unique<CObstacleParser>(manager), name, attributes);
}

}  // namespace TarnFramework

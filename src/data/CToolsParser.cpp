/** @file CToolsParser.cpp Hands every tool element to a CToolParser. */
#include "data/CToolsParser.h"

#include "data/CToolParser.h"

#include <cstring>

namespace TarnFramework {

void CToolsParser::StartElement(const char* name, const char** attributes)
{
    if (std::strcmp(name, "tool") == 0)
        BeginNested(std::make_unique<CToolParser>(manager), name, attributes);
}

}  // namespace TarnFramework

/** @file CLocalMapsParser.cpp Hands every localmap element to a CLocalMapParser. */
#include "data/CLocalMapsParser.h"

#include "data/CLocalMapParser.h"

#include <cstring>

namespace TarnFramework {

void CLocalMapsParser::StartElement(const char* name, const char** attributes)
{
    if (std::strcmp(name, "localmap") == 0)
        BeginNested(std::make_unique<CLocalMapParser>(manager), name, attributes);
}

}  // namespace TarnFramework

/** @file CTokensParser.cpp Hands every token element to a CTokenParser. */
#include "data/CTokensParser.h"

#include "data/CTokenParser.h"

#include <cstring>

namespace TarnFramework {

void CTokensParser::StartElement(const char* name, const char** attributes)
{
    if (std::strcmp(name, "token") == 0)
        BeginNested(std::make_unique<CTokenParser>(manager), name, attributes);
}

}  // namespace TarnFramework

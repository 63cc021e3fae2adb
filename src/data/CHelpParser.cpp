/** @file CHelpParser.cpp Every element inside help names one page by its string-table key. */
#include "data/CHelpParser.h"

namespace TarnFramework {

void CHelpParser::EndElement(const char*)
{
    // An empty key would only show a blank page.
    if (Depth() > 1 && !Text().empty())
        pages.push_back(Text());
}

}  // namespace TarnFramework

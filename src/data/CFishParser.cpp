/** @file CFishParser.cpp Makes one SFishDepthInfo per fish element. */
#include "data/CFishParser.h"

#include "data/SFishDepthInfo.h"
#include "manager/CGameManager.h"

#include <cstring>

namespace TarnFramework {

// Fish elements are handled at any depth. The attributes are read by position, not name: kind,
// then lower limit, then upper limit. Each element hands a new record to the manager.
void CFishParser::StartElement(const char* name, const char** attributes)
{
    if (std::strcmp(name, "fish") != 0)
        return;
    auto fish = std::make_shared<SFishDepthInfo>();
    fish->kind = ToInt(Attribute(attributes, 0));
    fish->lowerLimit = ToFloat(Attribute(attributes, 1));
    fish->upperLimit = ToFloat(Attribute(attributes, 2));
    manager.AddFishDepth(fish);
}

}  // namespace TarnFramework

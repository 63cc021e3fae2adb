/** @file CLevelsParser.cpp Numbers the levels in file order and takes each one's file from its text. */
#include "data/CLevelsParser.h"

#include "data/SLevelInfo.h"
#include "manager/CGameManager.h"

#include <cstring>

namespace TarnFramework {

void CLevelsParser::StartElement(const char* name, const char** attributes)
{
    if (std::strcmp(name, "level") != 0)
        return;
    auto level = std::make_shared<SLevelInfo>();
    level->name = Attribute(attributes, 0);
    level->number = manager.GetLevelCount() + 1;
    // Listed at its start so that numbers follow the file even for nested levels.
    manager.AddLevel(level);
    open.push_back(level);
}

void CLevelsParser::EndElement(const char* name)
{
    if (std::strcmp(name, "level") != 0 || open.empty())
        return;
    open.back()->file = Text();
    open.pop_back();
}

}  // namespace TarnFramework

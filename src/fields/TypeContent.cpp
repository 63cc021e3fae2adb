/** @file TypeContent.cpp The content-name lookup shared by the level readers. */
#include "fields/TypeContent.h"

#include "manager/CGameManager.h"


namespace TarnFramework {

namespace {

// "prefix_NN" with exactly two digits from 1 to last; 0 otherwise.
int NumberedName(const std::string& name, const std::string& prefix, int last)
{
    // The length must be exactly the prefix plus two, so "jewel_1" and "jewel_001" both give 0.
    if (name.size() != prefix.size() + 2 || name.compare(0, prefix.size(), prefix) != 0)
        return 0;
    char tens = name[prefix.size()], ones = name[prefix.size() + 1];
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9')
        return 0;
    // Examples: "fish_07" gives 7; "jewel_00" gives 0, which fails the range check and returns 0;
    // "fish_11" exceeds the last value of 10 and returns 0.
    int number = (tens - '0') * 10 + (ones - '0');
    return number >= 1 && number <= last ? number : 0;
}

}  // namespace

int LookupContent(const std::string& name)
{
    if (name == "artefact")
        return CONTENT_ARTEFACT;
    if (name == "life")
        return CONTENT_LIFE;
    // The jewel number is used directly as the content, so 1 to 15 covers the coin, coral and
    // jewel ranges alike.
    if (int jewel = NumberedName(name, "jewel_", 15))
        return jewel;
    // "fish_01" gives 16 and "fish_10" gives 16 + 10 - 1 = 25.
    if (int fish = NumberedName(name, "fish_", 10))
        return CONTENT_FISH_FIRST + fish - 1;
    const CGameManager& manager = GetGameManager();
    // Any tool name maps to the single CONTENT_TOOL, so which tool matched is not returned. The
    // empty-name check keeps an empty name from matching a tool whose name is empty.
    for (int id = 0; id < manager.GetToolCount(); ++id) {
        auto tool = manager.GetTool(id);
        if (tool && !name.empty() && tool->name == name)
            return CONTENT_TOOL;
    }
    return CONTENT_NONE;
}

}  // namespace TarnFramework

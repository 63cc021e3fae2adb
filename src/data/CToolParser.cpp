/** @file CToolParser.cpp Fills an SToolInfo; its id is its place among the tools. */
#include "data/CToolParser.h"

#include "data/SToolInfo.h"
#include "manager/CGameManager.h"

#include <cstring>

namespace TarnFramework {

// Only the tool element itself, at depth 1, starts a new SToolInfo; its child elements are filled
// in by EndElement.
void CToolParser::StartElement(const char*, const char**)
{
    if (Depth() == 1)
        tool = std::make_shared<SToolInfo>();
}

void CToolParser::EndElement(const char* name)
{
    if (Depth() == 1) {
        // Read before AddTool, so the id is the count the manager reports without this tool.
        tool->id = manager.GetToolCount();
        manager.AddTool(tool);
    } else if (std::strcmp(name, "name") == 0) {
        tool->name = Text();
    } else if (std::strcmp(name, "visible_name") == 0) {
        // The element's text is a key; the stored name is what the manager's lookup returns for
        // it.
        tool->visibleName = manager.LookupText(Text());
    } else if (std::strcmp(name, "sprite_outline_name") == 0) {
        tool->outlineSpriteName = Text();
    } else if (std::strcmp(name, "sprite_name") == 0) {
        // This element may repeat; each occurrence is appended, in document order.
        tool->spriteNames.push_back(Text());
    } else if (std::strcmp(name, "sprite_full_name") == 0) {
        tool->fullSpriteName = Text();
    } else if (std::strcmp(name, "target_name") == 0) {
        tool->targetName = Text();
    }
}

}  // namespace TarnFramework

/** @file CRawLevelScan.cpp Keeping the open elements on a stack and each one as it ends. */
#include "CRawLevelScan.h"

namespace LevelCheck {

void CRawLevelScan::StartElement(const char* name, const char** attributes)
{
    SRawElement element;
    element.name = name;
    element.path = open.empty() ? element.name : open.back().path + "/" + element.name;
    for (int i = 0; attributes && attributes[2 * i]; ++i)
        element.attributes.push_back(attributes[2 * i + 1] ? attributes[2 * i + 1] : "");
    open.push_back(std::move(element));
}

void CRawLevelScan::EndElement(const char*)
{
    if (open.empty())
        return;
    SRawElement element = std::move(open.back());
    open.pop_back();
    element.text = Text();
    elements.push_back(std::move(element));
}

}  // namespace LevelCheck

/** @file CLevelParser.cpp Dispatches a level file to the reader of its mode. */
#include "data/CLevelParser.h"

#include "manager/ErrorReport.h"

#include <cstring>
#include <map>

namespace TarnFramework {

namespace {

std::map<std::string, CLevelParser::ModeReaderFactory>& Factories()
{
    static std::map<std::string, CLevelParser::ModeReaderFactory> factories;
    return factories;
}

bool IsMode(const char* name)
{
    for (const char* mode : CLevelParser::kModes) {
        if (std::strcmp(name, mode) == 0)
            return true;
    }
    return false;
}

}  // namespace

CLevelParser::ModeReaderFactory CLevelParser::RegisterMode(const std::string& element, ModeReaderFactory factory)
{
    ModeReaderFactory previous = std::move(Factories()[element]);
    if (factory)
        Factories()[element] = std::move(factory);
    else
        Factories().erase(element);
    return previous;
}

void CLevelParser::StartElement(const char* name, const char** attributes)
{
    if (Depth() == 1)
        mode.clear();
    // One level per file: a second mode element would build a second level screen.
    if (!mode.empty() || !IsMode(name))
        return;
    mode = name;
    auto found = Factories().find(mode);
    if (found == Factories().end() || !found->second) {
        ReportError("No reader for the level mode", "name", mode);
        return;
    }
    if (std::unique_ptr<XMLParser> reader = found->second(target.Get()))
        BeginNested(std::move(reader), name, attributes);
}

}  // namespace TarnFramework

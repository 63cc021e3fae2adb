/** @file CBuildingParser.h Reads one building element of a local map. */
#pragma once

#include "data/XMLParser.h"

#include <memory>

namespace TarnFramework {

struct SBuildingInfo;
struct SLocalMapInfo;

class CBuildingParser : public XMLParser {
public:
    explicit CBuildingParser(SLocalMapInfo& map) : map(map) {}

    void StartElement(const char* name, const char** attributes) override;
    void EndElement(const char* name) override;

private:
    SLocalMapInfo& map;
    std::shared_ptr<SBuildingInfo> building;
};

}  // namespace TarnFramework

/** @file CObstaclesParser.h Reads obstacles.xml, handing each obstacle element to its own reader. */
#pragma once

#include "data/XMLParser.h"

namespace TarnFramework {

class CGameManager;

class CObstaclesParser : public XMLParser {
public:
    explicit CObstaclesParser(CGameManager& manager) : manager(manager) {}

    void StartElement(const char* name, const char** attributes) override;

private:
    CGameManager& manager;
};

}  // namespace TarnFramework

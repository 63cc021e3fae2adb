/** @file CToolsParser.h Reads tools.xml, handing each tool element to its own reader. */
#pragma once

#include "data/XMLParser.h"

namespace TarnFramework {

class CGameManager;

class CToolsParser : public XMLParser {
public:
    explicit CToolsParser(CGameManager& manager) : manager(manager) {}

    void StartElement(const char* name, const char** attributes) override;

private:
    CGameManager& manager;
};

}  // namespace TarnFramework

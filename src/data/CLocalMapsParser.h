/** @file CLocalMapsParser.h Reads local_maps.xml, handing each localmap element to its own reader. */
#pragma once

#include "data/XMLParser.h"

namespace TarnFramework {

class CGameManager;

class CLocalMapsParser : public XMLParser {
public:
    explicit CLocalMapsParser(CGameManager& manager) : manager(manager) {}

    void StartElement(const char* name, const char** attributes) override;

private:
    CGameManager& manager;
};

}  // namespace TarnFramework

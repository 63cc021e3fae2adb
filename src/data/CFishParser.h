/** @file CFishParser.h Reads fish.xml: every fish element gives one kind's swimming band by attribute position. */
#pragma once

#include "data/XMLParser.h"

namespace TarnFramework {

class CGameManager;

class CFishParser : public XMLParser {
public:
    explicit CFishParser(CGameManager& manager) : manager(manager) {}

    void StartElement(const char* name, const char** attributes) override;

private:
    CGameManager& manager;
};

}  // namespace TarnFramework

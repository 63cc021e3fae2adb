/** @file CTokensParser.h Reads tokens.xml, handing each token element to its own reader. */
#pragma once

#include "data/XMLParser.h"

namespace TarnFramework {

class CGameManager;

class CTokensParser : public XMLParser {
public:
    explicit CTokensParser(CGameManager& manager) : manager(manager) {}

    void StartElement(const char* name, const char** attributes) override;

private:
    CGameManager& manager;
};

}  // namespace TarnFramework

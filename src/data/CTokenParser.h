/** @file CTokenParser.h Reads one token element; an attribute on it makes the token an upgrade in a chain. */
#pragma once

#include "data/XMLParser.h"

#include <memory>

namespace TarnFramework {

class CGameManager;
struct STokenInfo;

class CTokenParser : public XMLParser {
public:
    explicit CTokenParser(CGameManager& manager) : manager(manager) {}

    void StartElement(const char* name, const char** attributes) override;
    void EndElement(const char* name) override;

private:
    CGameManager& manager;
    std::shared_ptr<STokenInfo> token;
    bool chained = false;
};

}  // namespace TarnFramework

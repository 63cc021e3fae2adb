/** @file CLevelsParser.h Reads levels.xml: every level element, at any depth, is one level. */
#pragma once

#include "data/XMLParser.h"

#include <memory>
#include <vector>

namespace TarnFramework {

class CGameManager;
struct SLevelInfo;

class CLevelsParser : public XMLParser {
public:
    explicit CLevelsParser(CGameManager& manager) : manager(manager) {}

    void StartElement(const char* name, const char** attributes) override;
    void EndElement(const char* name) override;

private:
    CGameManager& manager;
    // Levels listed inside levels keep their own text.
    std::vector<std::shared_ptr<SLevelInfo>> open;
};

}  // namespace TarnFramework

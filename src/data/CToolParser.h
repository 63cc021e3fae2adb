/** @file CToolParser.h Reads one tool element. */
#pragma once

#include "data/XMLParser.h"

#include <memory>

namespace TarnFramework {

class CGameManager;
struct SToolInfo;

// CToolsParser creates one for each tool element, and it is destroyed when that element ends.
class CToolParser : public XMLParser {
public:
    explicit CToolParser(CGameManager& manager) : manager(manager) {}

    void StartElement(const char* name, const char** attributes) override;
    void EndElement(const char* name) override;

private:
    CGameManager& manager;
    // Built when the tool element starts, filled by its children, then handed to the manager when
    // it ends.
    std::shared_ptr<SToolInfo> tool;
};

}  // namespace TarnFramework

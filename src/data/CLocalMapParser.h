/** @file CLocalMapParser.h Reads one localmap element: its background, bubble points and buildings. */
#pragma once

#include "data/XMLParser.h"

#include <memory>

namespace TarnFramework {

class CGameManager;
struct SLocalMapInfo;

class CLocalMapParser : public XMLParser {
public:
    explicit CLocalMapParser(CGameManager& manager) : manager(manager) {}

    void StartElement(const char* name, const char** attributes) override;
    void EndElement(const char* name) override;

private:
    CGameManager& manager;
    std::shared_ptr<SLocalMapInfo> map;
};

}  // namespace TarnFramework

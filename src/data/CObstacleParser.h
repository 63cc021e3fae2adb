/** @file CObstacleParser.h Reads one obstacle element. */
#pragma once

#include "data/XMLParser.h"

#include <memory>

namespace TarnFramework {

class CGameManager;
struct SObstacleInfo;

// Reads a single obstacle element, fills one record from its children and hands it to the manager
// when the element closes.
class CObstacleParser : public XMLParser {
public:
    explicit CObstacleParser(CGameManager& manager) : manager(manager) {}

    void StartElement(const char* name, const char** attributes) override;
    void EndElement(const char* name) override;

private:
    // Held by reference, so the manager must outlive the reader.
    CGameManager& manager;
    // The record being filled, made when the element opens.
    std::shared_ptr<SObstacleInfo> obstacle;
};

}  // namespace TarnFramework

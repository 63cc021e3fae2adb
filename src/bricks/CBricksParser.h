/** @file CBricksParser.h Reads the bricks element of a level file and hands on a level that can be laid out. */
#pragma once

#include "bricks/SBricksLevel.h"
#include "data/XMLParser.h"

#include <functional>

namespace TarnFramework {

class CBricksParser : public XMLParser {
public:
    // Tokens 1 to 5 have pictures; a plain tile with any other could never be matched by sight.
    static constexpr int kFirstPicture = 1, kLastPicture = 5;
    static constexpr size_t kMaxBricks = 5000;

    // Called once, when the bricks element ends.
    using BuildFunction = std::function<void(SBricksLevel& level)>;

    explicit CBricksParser(BuildFunction build) : build(std::move(build)) {}

    void StartElement(const char* name, const char** attributes) override;
    void EndElement(const char* name) override;

    const SBricksLevel& GetLevel() const { return level; }

private:
    void EndBrick();
    void Finish();
    static float Finite(const std::string& text, const char* what);

    BuildFunction build;
    SBricksLevel level;
    SBrickRecord brick;
    std::string contentName;
    bool sawField = false, sawChar = false, inHelp = false;
};

}  // namespace TarnFramework

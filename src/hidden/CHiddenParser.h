/** @file CHiddenParser.h Reads the hidden element of a level file, checks its order and counts, and hands the level on. */
#pragma once

#include "data/XMLParser.h"
#include "hidden/SHiddenLevel.h"

#include <functional>

namespace TarnFramework {

class CHiddenParser : public XMLParser {
public:
    static constexpr size_t kMaxText = 127;

    // Called once, when the hidden element ends, with a level that can be played.
    using BuildFunction = std::function<void(SHiddenLevel& level)>;

    explicit CHiddenParser(BuildFunction build) : build(std::move(build)) {}

    void StartElement(const char* name, const char** attributes) override;
    void EndElement(const char* name) override;

    const SHiddenLevel& GetLevel() const { return level; }

private:
    void EndTopLevel(const char* name);
    void Finish();
    static std::string Checked(const std::string& text, const char* what);

    BuildFunction build;
    SHiddenLevel level;
    SHObjectInfo unit;
    SHObjectRecord object;
    bool sawField = false, sawMinigame = false, sawTargets = false, sawTime = false;
};

}  // namespace TarnFramework

/** @file CLevelParser.h Reads a level file: its first mode element picks the reader of that kind of level. */
#pragma once

#include "data/XMLParser.h"

#include "Engine/EntityHandle.h"

#include <functional>
#include <memory>
#include <string>

namespace Brannok {
class CEntity;
}

namespace TarnFramework {

class CLevelParser : public XMLParser {
public:
    // The element names that pick a mode.
    static constexpr const char* kModes[] = {"match3", "bricks", "hidden", "lines", "minigame"};

    // Makes the reader of one mode; it builds the level screen under the target.
    using ModeReaderFactory = std::function<std::unique_ptr<XMLParser>(Brannok::CEntity* target)>;
    // Returns the factory registered before, so that a test can put it back.
    static ModeReaderFactory RegisterMode(const std::string& element, ModeReaderFactory factory);

    explicit CLevelParser(Brannok::CEntity* target) : target(target) {}

    void StartElement(const char* name, const char** attributes) override;

    // The mode element met first; empty until one is met.
    const std::string& GetMode() const { return mode; }

private:
    Brannok::Handle<Brannok::CEntity> target;
    std::string mode;
};

}  // namespace TarnFramework

/** @file CRawLevelScan.h Every element of a level file with its nesting, text and attributes, for the checks the game's readers smooth over. */
#pragma once

#include "data/XMLParser.h"

#include <string>
#include <vector>

namespace LevelCheck {

struct SRawElement {
    std::string path;  // element names from the root, joined by '/'
    std::string name;
    std::string text;
    std::vector<std::string> attributes;  // values, by position
};

class CRawLevelScan : public TarnFramework::XMLParser {
public:
    void StartElement(const char* name, const char** attributes) override;
    void EndElement(const char* name) override;

    // Elements in the order they end.
    const std::vector<SRawElement>& Elements() const { return elements; }

private:
    std::vector<SRawElement> open;
    std::vector<SRawElement> elements;
};

}  // namespace LevelCheck

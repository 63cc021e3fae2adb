/** @file CHelpParser.h Reads a help element of a level file into the level's list of help pages. */
#pragma once

#include "data/XMLParser.h"

#include <string>
#include <vector>

namespace TarnFramework {

class CHelpParser : public XMLParser {
public:
    explicit CHelpParser(std::vector<std::string>& pages) : pages(pages) {}

    void EndElement(const char* name) override;

private:
    std::vector<std::string>& pages;
};

}  // namespace TarnFramework

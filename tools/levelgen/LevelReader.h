/** @file LevelReader.h Reads back the board levels this tool and our designers write, to check and price them. */
#pragma once

#include "LevelDesign.h"

#include <optional>
#include <string>

namespace LevelGen {

class LevelReader {
public:
    // None when the file is missing or is not a board level in our layout.
    static std::optional<LevelDesign> Read(const std::string& path, int number);
};

}  // namespace LevelGen

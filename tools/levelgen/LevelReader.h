/** @file LevelReader.h Reads back the levels this tool and our designers write (boards, tile pairs, lines), to check and price them. */
#pragma once

#include "LevelDesign.h"

#include <optional>
#include <string>

namespace LevelGen {

class LevelReader {
public:
    // None when the file is missing or is not a board level in our layout.
    static std::optional<LevelDesign> Read(const std::string& path, int number);

private:
    static std::optional<LevelDesign> ReadBricks(const std::string& text, int number);
    // The help names: "page" elements on boards, "name" elements on tile pairs and lines.
    static void ReadHelp(const std::string& text, const std::string& tag, LevelDesign& level);
};

}  // namespace LevelGen

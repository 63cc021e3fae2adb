/** @file CStoneParser.h Reads one stone element of a match-3 level into a new stone definition. */
#pragma once

#include "data/XMLParser.h"

#include <memory>

namespace TarnFramework {

struct SMatch3Level;
struct SStoneInfo;

class CStoneParser : public XMLParser {
public:
    // The definition joins the level's list at once, in file order.
    explicit CStoneParser(SMatch3Level& level);

    void EndElement(const char* name) override;

private:
    std::shared_ptr<SStoneInfo> stone;
};

}  // namespace TarnFramework

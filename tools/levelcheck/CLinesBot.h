/** @file CLinesBot.h Picks the next walk on a lines field: the crab to its goal when it can get there, else the best group. */
#pragma once

#include "lines/LinesRules.h"

namespace TarnFramework {
class CLinesField;
}

namespace LevelCheck {

class CLinesBot {
public:
    struct SMove {
        TarnFramework::LinesRules::SCell from, to;
        bool IsValid() const { return from.col >= 0 && to.col >= 0; }
    };

    // The item to pick and the cell to send it to; none while the field is busy or has no move.
    static SMove Choose(const TarnFramework::CLinesField& field);
};

}  // namespace LevelCheck

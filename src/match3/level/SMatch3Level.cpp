/** @file SMatch3Level.cpp Look-ups over a read match-3 board. */
#include "match3/level/SMatch3Level.h"

namespace TarnFramework {

const SStoneInfo* SMatch3Level::StoneFor(char c) const
{
    for (const auto& stone : stones) {
        if (stone && stone->ch == c)
            return stone.get();
    }
    return nullptr;
}

}  // namespace TarnFramework

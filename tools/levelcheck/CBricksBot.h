/** @file CBricksBot.h Picks the next move on a tile-pair field, seeing every face: the first step of an order that clears it. */
#pragma once

#include <cstddef>
#include <vector>

namespace TarnFramework {
class CBrickEntity;
class CBricksField;
}  // namespace TarnFramework

namespace LevelCheck {

class CBricksBot {
public:
    // States the search may visit for one choice; a board it cannot clear in that gets any move.
    static constexpr size_t kBudget = 20000;

    // The tiles to click, in order: one treasure tile or two of a pair, or the partner of a pick left
    // open. Empty while the field is busy (a tile turning) or when it has no move at all.
    static std::vector<TarnFramework::CBrickEntity*> Choose(const TarnFramework::CBricksField& field);

private:
    static std::vector<TarnFramework::CBrickEntity*> Partner(const TarnFramework::CBricksField& field,
                                                             const TarnFramework::CBrickEntity& first);
};

}  // namespace LevelCheck

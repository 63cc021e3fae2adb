/** @file TypeContent.h What a cell, stone or goal holds, and the lookup from a level file's content names. */
#pragma once

#include <string>

namespace TarnFramework {

// 1-15 are resources in five sizes, 16-24 fish of kinds 0-8; the numbers are stored in saves.
enum TYPE_CONTENT : int {
    CONTENT_NONE = 0,
    CONTENT_COIN_FIRST = 1,
    CONTENT_CORAL_FIRST = 6,
    CONTENT_JEWEL_FIRST = 11,
    CONTENT_JEWEL_LAST = 15,
    CONTENT_FISH_FIRST = 16,
    CONTENT_FISH_LAST = 24,
    CONTENT_FISH_COINS = 25,  // a fish that can never be kept: always paid as coins
    CONTENT_LIFE = 26,
    CONTENT_ARTEFACT = 27,
    CONTENT_TOOL = 28,
};

// "artefact", "life", "jewel_01".."jewel_15", "fish_01".."fish_10", a tool of the
// game manager's table; anything else is 0. Exact, case-sensitive names.
int LookupContent(const std::string& name);

}  // namespace TarnFramework

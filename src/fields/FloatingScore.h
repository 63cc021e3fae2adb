/** @file FloatingScore.h The points of a move rising over the board and fading, with the praise word of a good one. */
#pragma once

#include <string>

namespace Brannok {
class CEntity;
}

namespace TarnFramework {
class CTextEntityEx;
}

namespace TarnFramework::FloatingScore {

inline constexpr float kScale = 0.8f;
inline constexpr float kTime = 1.3f;

// "+n", or the word's text from the string table, one exclamation mark, a line break and "+n".
std::string Text(const char* word, int points);
// The text in font "Huge" at scale 0.8 rising from 25 to 55 pixels above the point of the owner's frame,
// fading in and out, gone after kTime; the caller puts it on its layer or depth. Null without the font.
CTextEntityEx* Show(Brannok::CEntity& owner, const std::string& text, float px, float py);

}  // namespace TarnFramework::FloatingScore

/** @file CFileReadException.h Thrown when a data file the game cannot do without is unreadable. */
#pragma once

#include <stdexcept>
#include <string>

namespace Brannok {

// What the player is told whenever game data cannot be read.
inline constexpr const char* kCorruptFilesAdvice =
    "\nSome files are corrupt.\nReinstalling application will help resolve the problem.";

class CFileReadException : public std::runtime_error {
public:
    // Whoever throws it, the player is told what helps.
    explicit CFileReadException(const std::string& where)
        : std::runtime_error(where + kCorruptFilesAdvice)
    {
    }
};

}  // namespace Brannok

/** @file CFileReadException.h Thrown when a data file the game cannot do without is unreadable. */
#pragma once

#include <stdexcept>
#include <string>

namespace Brannok {

class CFileReadException : public std::runtime_error {
public:
    // Whoever throws it, the player is told what helps.
    explicit CFileReadException(const std::string& where)
        : std::runtime_error(where + "\nSome files are corrupt.\nReinstalling application will help resolve the problem.")
    {
    }
};

}  // namespace Brannok

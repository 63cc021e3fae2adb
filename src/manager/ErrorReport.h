/** @file ErrorReport.h One Error row in the game log for a run-time inconsistency, with where it happened. */
#pragma once

#include <source_location>
#include <sstream>
#include <string>

namespace TarnFramework {

// The row names the file, line and full signature of the reporter, so a bad data
// file can be traced from the player's log alone.
std::string FormatErrorRow(const std::source_location& where, const std::string& message, const std::string& key,
                           const std::string& value);
void WriteErrorRow(const std::string& row);

template <typename T>
void ReportError(const std::string& message, const std::string& key, const T& value,
                 std::source_location where = std::source_location::current())
{
    std::ostringstream text;
    text << value;
    WriteErrorRow(FormatErrorRow(where, message, key, text.str()));
}

}  // namespace TarnFramework

/** @file ErrorRow.cpp Builds and writes Error rows. */
#include "Engine/ErrorRow.h"

#include "Engine/CLog.h"

namespace Brannok {

// Joins the reporter's location, the message and the offending key and value into one row, e.g.
// "Map.cpp(40) void Load(): Bad size. width = -3".
std::string FormatErrorRow(const SourceLocation& where, const std::string& message, const std::string& key,
                           const std::string& value)
{
    return std::string(where.file_name()) + "(" + std::to_string(where.line()) + ") " + where.function_name() +
           ": " + message + ". " + key + " = " + value;
}

// The row goes to the log at Error level, unchanged.
void WriteErrorRow(const std::string& row) { GetLog().Error(row); }

}  // namespace Brannok

/** @file ErrorReport.cpp Builds and writes the game's Error rows. */
#include "manager/ErrorReport.h"

#include "Engine/CLog.h"

namespace TarnFramework {

std::string FormatErrorRow(const std::source_location& where, const std::string& message, const std::string& key,
                           const std::string& value)
{
    return std::string(where.file_name()) + "(" + std::to_string(where.line()) + ") " + where.function_name() +
           ": " + message + ". " + key + " = " + value;
}

void WriteErrorRow(const std::string& row) { Brannok::GetLog().Error(row); }

}  // namespace TarnFramework

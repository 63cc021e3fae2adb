/** @file ErrorRow.h One Error row for a run-time inconsistency: where it happened, what, and the offending value. */
#pragma once

#include <sstream>
#include <string>

#if defined(__clang__) && __clang_major__ < 15
// This clang cannot build the standard one over GCC's library; the fuzzing builds use it.
namespace Brannok {
struct SourceLocation {
    static constexpr SourceLocation current(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE(),
                                            const char* function = __builtin_FUNCTION()) noexcept
    {
        SourceLocation where;
        where.file = file;
        where.lineNumber = line;
        where.function = function;
        return where;
    }
    constexpr const char* file_name() const noexcept { return file; }
    constexpr unsigned line() const noexcept { return lineNumber; }
    constexpr const char* function_name() const noexcept { return function; }

    const char* file = "";
    unsigned lineNumber = 0;
    const char* function = "";
};
}  // namespace Brannok
#else
#include <source_location>
namespace Brannok {
using SourceLocation = std::source_location;
}
#endif

namespace Brannok {

// The row names the file, line and full signature of the reporter, so a bad data
// file can be traced from the player's log alone.
std::string FormatErrorRow(const SourceLocation& where, const std::string& message, const std::string& key,
                           const std::string& value);
void WriteErrorRow(const std::string& row);

template <typename T>
void ReportError(const std::string& message, const std::string& key, const T& value,
                 SourceLocation where = SourceLocation::current())
{
    std::ostringstream text;
    text << value;
    WriteErrorRow(FormatErrorRow(where, message, key, text.str()));
}

}  // namespace Brannok

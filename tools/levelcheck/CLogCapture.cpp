/** @file CLogCapture.cpp Finding the rows after a marker among the log's recent rows. */
#include "CLogCapture.h"

#include "Engine/CLog.h"

#include <cctype>

namespace LevelCheck {

namespace {

// The log keeps its last rows for the crash reporter; a file read writes far fewer.
constexpr size_t kRecentText = 24 * 330;

// Copies the log's kept text into a fixed buffer, cuts it to the returned length and splits it on
// '\n'; a final newline adds no empty row, but empty rows between newlines are kept.
std::vector<std::string> RecentRows()
{
    std::string buffer(kRecentText, '\0');
    size_t used = Brannok::CLog::CopyRecentRows(buffer.data(), buffer.size());
    buffer.resize(used);
    std::vector<std::string> rows;
    size_t start = 0;
    while (start < buffer.size()) {
        size_t end = buffer.find('\n', start);
        if (end == std::string::npos)
            end = buffer.size();
        rows.push_back(buffer.substr(start, end - start));
        start = end + 1;
    }
    return rows;
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

CLogCapture::CLogCapture()
{
    // The count lives for the whole run, so every capture writes a different marker and never
    // matches an older capture's row.
    static int count = 0;
    marker = "levelcheck mark " + std::to_string(++count);
    Brannok::GetLog().Info(marker);
}

std::vector<std::string> CLogCapture::Messages(const std::string& fileName) const
{
    const std::vector<std::string> rows = RecentRows();
    size_t first = 0;
    bool found = false;
    // Searching from the end finds the newest copy of the marker, which the log shows behind an
    // "Info: " prefix.
    for (size_t i = rows.size(); i-- > 0;) {
        if (rows[i] == "Info: " + marker) {
            first = i + 1;
            found = true;
            break;
        }
    }
    std::vector<std::string> messages;
    // When the marker has scrolled out of the kept rows, every kept row is scanned from the start
    // and this note goes first.
    if (!found)
        messages.push_back("(the reader wrote more log rows than are kept; the first ones are lost)");
    for (size_t i = first; i < rows.size(); ++i) {
        const std::string& row = rows[i];
        // Only Error and Warning rows are kept; the label is stripped before cleaning and all
        // other rows are dropped.
        for (const char* label : {"Error: ", "Warning: "}) {
            if (StartsWith(row, label)) {
                messages.push_back(Clean(row.substr(std::string(label).size()), fileName));
                break;
            }
        }
    }
    return messages;
}

std::string CLogCapture::Clean(const std::string& row, const std::string& fileName)
{
    const std::string unknown = "ERROR: Unknown XML error ";
    // Example: "ERROR: Unknown XML error a.xml: bad tag" with fileName "a.xml" becomes
    // "unreadable: bad tag".
    if (StartsWith(row, unknown)) {
        std::string rest = row.substr(unknown.size());
        if (!fileName.empty() && StartsWith(rest, fileName))
            rest = rest.substr(fileName.size());
        if (StartsWith(rest, ": "))
            rest = rest.substr(2);
        return rest.empty() ? "unreadable" : "unreadable: " + rest;
    }
    if (StartsWith(row, "XML Error (")) {
        // 11 is the length of "XML Error ("; everything after the first "):" is kept as the
        // message.
        size_t close = row.find("):", 11);
        if (close != std::string::npos)
            return "XML error: " + row.substr(close + 2);
    }
    if (StartsWith(row, "Can't open XML file"))
        return "cannot be opened";
    // "path(line) signature: message. key = value": the designer wants the message and the value.
    for (size_t open = row.find('('); open != std::string::npos; open = row.find('(', open + 1)) {
        size_t digits = open + 1;
        while (digits < row.size() && std::isdigit(static_cast<unsigned char>(row[digits])))
            ++digits;
        if (digits == open + 1 || row.compare(digits, 2, ") ") != 0)
            continue;
        size_t colon = row.find(": ", digits + 2);
        if (colon != std::string::npos)
            return row.substr(colon + 2);
        // A source position with no ": " after it ends the search, and the row is returned whole.
        break;
    }
    return row;
}

}  // namespace LevelCheck

/** @file CLog.cpp Writing "Log.html": header, start blocks, rows, and the footer rewritten in place. */
#include "Engine/CLog.h"
#include "Engine/LogWatcher.h"

#include "SaveFile.h"

#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>
#include <vector>

namespace Brannok {

namespace {

// A function-local static exists on first use, whatever order other statics are built in.
LogWatcher& Watcher()
{
    static LogWatcher watcher;
    return watcher;
}

constexpr char kFooterText[] = "</TBODY></TABLE></FONT><FONT color=\"#999999\"></P></FONT></body></html>";
// Write compares the file's last kFooterLength bytes against the footer, so the length must match
// the text exactly.
constexpr size_t kFooterLength = 70;
static_assert(sizeof(kFooterText) - 1 == kFooterLength);
constexpr size_t kHeaderLines = 7;
constexpr int kKeptEarlierStarts = 5;
constexpr const char* kBlockMarker = "Computername:";

// Each header string ends with its line feed, so each one equals exactly one element from
// SplitElements.
const char* const kHeader[kHeaderLines] = {
    "<html>\n",
    "<head>\n",
    "<title>Game log</title></head>\n",
    "<body>\n",
    "\t\t<P><FONT face=\"Arial\" color=\"#999999\">\n",
    "\t\t\t<TABLE id=\"Table1\" cellSpacing=\"0\" cellPadding=\"0\" border=\"0\">\n",
    "\t\t\t\t<TBODY>\n",
};

const char* LevelLabel(CLog::Level level)
{
    switch (level) {
    case CLog::Level::Info:
        return "\t\t<STRONG><FONT color=\"black\">Info:</FONT>\n\t\t</STRONG></FONT>";
    case CLog::Level::Debug:
        return "\t\t<STRONG><FONT color=\"green\">Debug:</FONT>\n\t\t</STRONG></FONT>";
    case CLog::Level::Error:
        return "\t\t<STRONG><FONT color=\"red\">Error:</FONT>\n\t\t</STRONG></FONT>";
    case CLog::Level::Warning:
        return "\t\t<STRONG><FONT color=\"blue\">Warning:</FONT>\n\t\t</STRONG></FONT>";
    }
    return "";
}

const char* LevelName(CLog::Level level)
{
    switch (level) {
    case CLog::Level::Info: return "Info";
    case CLog::Level::Debug: return "Debug";
    case CLog::Level::Error: return "Error";
    case CLog::Level::Warning: return "Warning";
    }
    return "";
}

// Example: Line(3, "<TR>") gives "\t\t\t<TR>\n".
std::string Line(int tabs, const std::string& text) { return std::string(static_cast<size_t>(tabs), '\t') + text + "\n"; }

std::string TwoDigits(int value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

std::tm LocalNow()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's tm rather than a shared buffer.
    localtime_r(&now, &local);
    return local;
}

// Every element ends after its line feed; the last one is what follows the last line feed.
std::vector<std::string> SplitElements(const std::string& text)
{
    std::vector<std::string> elements;
    size_t begin = 0;
    while (true) {
        // Example: "a\nb\n</html>" splits into "a\n", "b\n" and "</html>"; the footer has no line
        // feed, so it is always the last element.
        size_t feed = text.find('\n', begin);
        if (feed == std::string::npos) {
            elements.push_back(text.substr(begin));
            return elements;
        }
        elements.push_back(text.substr(begin, feed + 1 - begin));
        begin = feed + 1;
    }
}

bool ReadWhole(const std::string& file, std::string& out)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    // Read as bytes so line feeds come back unchanged; a short or empty file still counts as read.
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Rows kept for the crash report, in fixed storage so a signal handler can read them.
constexpr int kRecentRows = 24;
constexpr size_t kRecentRowSize = 320;
char recentRows[kRecentRows][kRecentRowSize];
int recentNext = 0;
int recentCount = 0;

}  // namespace

const char* const CLog::kFooter = kFooterText;

CLog::CLog() : footer(kFooterText) {}

CLog& GetLog()
{
    static CLog log;
    return log;
}

void CLog::SetPath(const std::string& newPath) { path = newPath; }

void CLog::SetMachineInfoSource(std::function<MachineInfo()> source) { machineInfoSource = std::move(source); }

std::string CLog::EscapeHtml(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

void CLog::OpenRun()
{
    std::string old;
    bool readable = !path.empty() && ReadWhole(path, old);
    std::vector<std::string> elements;
    bool ours = false;
    if (readable) {
        // An unreadable file or an empty path leaves ours false, so the old page is dropped.
        elements = SplitElements(old);
        // Only a page this log wrote is trimmed and continued; a truncated or
        // foreign file starts a fresh page rather than being spliced into.
        ours = elements.size() > kHeaderLines && elements.back() == footer;
        for (size_t i = 0; ours && i < kHeaderLines; ++i)
            ours = elements[i] == kHeader[i];
    }

    // The page is rebuilt in memory, starting from a fresh header whatever the old one was.
    body.clear();
    for (const char* line : kHeader)
        body += line;

    if (ours && old.find(kBlockMarker) != std::string::npos) {
        // Element numbers are 1-based: element k is elements[k - 1], and element
        // 8 is the first one after the header.
        const size_t lastBeforeFooter = elements.size() - 1;
        const size_t firstAfterHeader = kHeaderLines + 1;
        size_t start = firstAfterHeader;
        int found = 0;
        // Walking back from the last element before the footer, the fifth marker line found sets
        // where kept text begins. With fewer than five, everything after the header is kept. i
        // stops at 8, so the unsigned index never wraps.
        for (size_t i = lastBeforeFooter; i >= firstAfterHeader; --i) {
            if (elements[i - 1].find(kBlockMarker) != std::string::npos && ++found == kKeptEarlierStarts) {
                // Two lines up is the row's "<TR>"; never reach into the header.
                start = i - 2 < firstAfterHeader ? firstAfterHeader : i - 2;
                break;
            }
        }
        // Elements start through the one before the footer are copied; the old footer is left out
        // and written again below.
        for (size_t k = start; k <= lastBeforeFooter; ++k)
            body += elements[k - 1];
    }

    // An injected source stands in for the probe, so a test gets the same block every time.
    MachineInfo info = machineInfoSource ? machineInfoSource() : MachineInfo::Probe();
    body += BuildStartBlock(info);

    // With no path the block is built but nothing touches the disk.
    if (path.empty())
        return;
    handle = SaveFile::OpenStream(path, "wb");
    if (!handle)
        return;
    // Body and footer are written together and the file is closed, so a complete page is on disk
    // after each start.
    std::fwrite(body.data(), 1, body.size(), handle);
    std::fwrite(footer.data(), 1, footer.size(), handle);
    std::fclose(handle);
    handle = nullptr;
}

std::string CLog::BuildStartBlock(const MachineInfo& info) const
{
    const std::string dashes(224, '-');
    std::tm now = LocalNow();
    // Day and month are zero-padded to two digits, the year comes in full, then hours and minutes.
    const std::string date = TwoDigits(now.tm_mday) + "." + TwoDigits(now.tm_mon + 1) + "." +
                             std::to_string(now.tm_year + 1900) + ", " + TwoDigits(now.tm_hour) + ":" +
                             TwoDigits(now.tm_min);
    const std::string dashRow =
        Line(5, "<TR>") +
        Line(6, "<TD colSpan=\"2\" height=\"19\"><FONT color=\"#999999\" size=\"2\">" + dashes + "</FONT>") +
        Line(3, "</TD></TR>");
    // Values are escaped before they go into the page; lastTabs only sets the indent of the
    // closing tag.
    auto valueRow = [](const std::string& value, int lastTabs) {
        return Line(3, "<TR>") + Line(4, "<TD width=\"96\" colSpan=\"2\" height=\"1\">") +
               Line(5, "<P><FONT color=\"black\" size=\"2\">" + EscapeHtml(value) + "</FONT></P>") +
               Line(4, "</TD>") + Line(lastTabs, "</TR>");
    };

    std::string block = dashRow;
    block += Line(3, "<TR>");
    block += Line(4, "<TD width=\"96\" colSpan=\"2\" height=\"1\">");
    block += Line(5, "<P><STRONG><FONT color=\"black\" size=\"2\">" + date + "</FONT></STRONG></P>");
    block += Line(4, "</TD>");
    block += Line(3, "</TR>");
    block += dashRow;
    block += valueRow("Computername: " + info.computerName, 3);
    block += valueRow("OS: " + info.os, 3);
    block += valueRow("Language: " + info.language, 0);
    block += valueRow("Processor: " + info.processor, 0);
    block += valueRow("Video: " + info.video, 3);
    block += Line(3, "<TR>");
    block += Line(4, "<TD colSpan=\"2\" height=\"1\">");
    block += Line(5, "<P><FONT color=\"black\" size=\"2\">Memory status: " + EscapeHtml(info.memory) +
                         "\t\t\t\t\t</FONT></P>");
    block += Line(4, "</TD>");
    block += Line(3, "</TR>");
    block += Line(3, "<TR>");
    block += Line(4, "<TD colSpan=\"2\" height=\"17\"><FONT color=\"#999999\" size=\"2\">" + dashes + "</FONT>");
    block += Line(4, "</TD>");
    block += Line(3, "</TR>");
    return block;
}

std::string CLog::BuildRow(Level level, const std::string& text) const
{
    std::tm now = LocalNow();
    // Rows carry only the time of day, as hh:mm:ss; the date sits in the start block.
    const std::string time = TwoDigits(now.tm_hour) + ":" + TwoDigits(now.tm_min) + ":" + TwoDigits(now.tm_sec);
    std::string row;
    row += "<TR>\n";
    row += "\t<TD width=\"12\" height=\"8\" valign=\"TOP\"><FONT color=\"#999999\" size=\"2\">\n";
    row += time + ":  \t\t</FONT></TD>\t<TD width=\"1800\" height=\"8\"><FONT size=\"2\">\n";
    row += "\t<FONT color=\"black\" size=\"2\">\n";
    row += LevelLabel(level);
    // The page is opened in a browser: a player or file name must show as
    // written and never turn into markup.
    row += EscapeHtml(text) + "\t</FONT></TD>\n";
    row += "</TR>\n";
    return row;
}

void CLog::RememberRow(const char* label, const std::string& text)
{
    // The buffer is a ring: recentNext is the slot to fill next. snprintf cuts a long text to 319
    // characters plus its terminator.
    char* slot = recentRows[recentNext];
    std::snprintf(slot, kRecentRowSize, "%s: %s", label, text.c_str());
    recentNext = (recentNext + 1) % kRecentRows;
    if (recentCount < kRecentRows)
        ++recentCount;
}

size_t CLog::CopyRecentRows(char* out, size_t capacity)
{
    size_t used = 0;
    // The oldest row sits recentCount slots behind the next one. Example: after 25 rows,
    // recentNext is 1, the count stays 24, and reading starts at slot (1 - 24 + 24) % 24 = 1.
    int first = (recentNext - recentCount + kRecentRows) % kRecentRows;
    for (int n = 0; n < recentCount; ++n) {
        const char* row = recentRows[(first + n) % kRecentRows];
        // Copying stops one byte short of capacity so the terminator always fits; rows that do not
        // fit are cut off, and the result leaves the terminator out of its count.
        for (size_t i = 0; row[i] && used + 1 < capacity; ++i)
            out[used++] = row[i];
        if (used + 1 < capacity)
            out[used++] = '\n';
    }
    // A zero capacity writes nothing at all.
    if (capacity > 0)
        out[used < capacity ? used : capacity - 1] = '\0';
    return used;
}

void SetLogWatcher(LogWatcher watcher) { Watcher() = std::move(watcher); }

void CLog::Write(Level level, const std::string& text)
{
    // The ring buffer, the error count and the watcher are updated before the path check, so they
    // work with no file open.
    RememberRow(LevelName(level), text);
    if (level == Level::Error)
        ++errorRows;
    if (Watcher())
        Watcher()(level, text);
    if (path.empty())
        return;
    // The file is opened and closed for each row, so every written row is on disk at once.
    handle = SaveFile::OpenStream(path, "r+b");
    if (!handle)
        return;
    std::fseek(handle, 0, SEEK_END);
    long size = std::ftell(handle);
    long position = size < 0 ? 0 : size;
    if (size >= static_cast<long>(kFooterLength)) {
        // Write over the footer only when it is there; anything else is appended
        // to, so a damaged file never loses its rows.
        char tail[kFooterLength];
        // Example: in a 1000-byte file the footer should start at byte 930; when it matches, the
        // row goes over it, otherwise at the end.
        std::fseek(handle, size - static_cast<long>(kFooterLength), SEEK_SET);
        if (std::fread(tail, 1, kFooterLength, handle) == kFooterLength &&
            std::memcmp(tail, footer.data(), kFooterLength) == 0)
            position = size - static_cast<long>(kFooterLength);
    }
    // A stream opened for update needs a seek between reading and writing, even when the position
    // stays the same.
    std::fseek(handle, position, SEEK_SET);
    const std::string row = BuildRow(level, text);
    std::fwrite(row.data(), 1, row.size(), handle);
    // The footer goes after every row, so the page is complete between writes.
    std::fwrite(footer.data(), 1, footer.size(), handle);
    std::fclose(handle);
    handle = nullptr;
}

}  // namespace Brannok

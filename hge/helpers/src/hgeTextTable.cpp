/** @file hgeTextTable.cpp Reading "[HGESTRINGTABLE]" files. */
#include "hgeTextTable.h"

#include "hge.h"

#include <cstring>

namespace {

// Only the first bytes of the data are checked against this, so anything after it on the header
// line is skipped.
constexpr char kHeader[] = "[HGESTRINGTABLE]";
constexpr size_t kHeaderLength = sizeof(kHeader) - 1;

// Line breaks count as blanks, so skipping blanks also crosses lines.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

} // namespace

hgeTextTable::hgeTextTable(const char* filename)
{
    HGE* hge = hgeCreate(HGE_VERSION);
    DWORD size = 0;
    // Without a name or a successful load, Parse is never called.
    void* data = filename ? hge->Resource_Load(filename, &size) : nullptr;
    if (data) {
        Parse(static_cast<const char*>(data), size, filename);
        hge->Resource_Free(data);
    }
    hge->Release();
}

hgeTextTable::hgeTextTable(const char* data, size_t size, const char* name)
{
    if (data) Parse(data, size, name ? name : "");
}

// Reads entries of the form key = "text", with ';' comments running to the end of the line.
void hgeTextTable::Parse(const char* data, size_t size, const char* name)
{
    HGE* hge = hgeCreate(HGE_VERSION);
    if (size < kHeaderLength || std::memcmp(data, kHeader, kHeaderLength) != 0) {
        hge->System_Log("String table %s has incorrect format.", name);
        hge->Release();
        return;
    }
    // Set as soon as the header matches, even if entries later prove malformed; whole records
    // that.
    loaded = true;

    // Exactly one character (the line feed, or the CR of a CR LF) separates the header from the entries.
    size_t pos = kHeaderLength + 1;
    auto atEnd = [&] { return pos >= size; };
    auto skipBlanks = [&] {
        while (!atEnd() && IsBlank(data[pos])) ++pos;
    };

    for (;;) {
        skipBlanks();
        if (atEnd()) break;
        // A ';' starts a comment only where an entry could begin.
        if (data[pos] == ';') {
            while (!atEnd() && data[pos] != '\n') ++pos;
            continue;
        }

        Entry entry;
        while (!atEnd() && data[pos] != '=' && !IsBlank(data[pos])) {
            // Keys longer than kMaxKeyLength are cut, but their extra characters are still
            // consumed; "=\"x\"" yields an empty key.
            if (entry.key.size() < kMaxKeyLength) entry.key += data[pos];
            ++pos;
        }
        skipBlanks();
        // A key with nothing after it ends the table without a log entry, and that key is dropped.
        if (atEnd()) break;
        bool wellFormed = data[pos] == '=';
        if (wellFormed) {
            ++pos;
            skipBlanks();
            wellFormed = !atEnd() && data[pos] == '"';
        }
        // Entries read before the bad one are kept.
        if (!wellFormed) {
            hge->System_Log("String table %s has incorrect format.", name);
            whole = false;
            break;
        }
        ++pos;

        bool closed = false;
        auto append = [&](char c) {
            if (entry.text.size() < kMaxTextLength) entry.text += c;
        };
        while (!atEnd()) {
            const char c = data[pos];
            if (c == '"') {
                closed = true;
                ++pos;
                break;
            }
            // E.g. "one   (line break)   two" becomes "one two": the break and the next line's
            // indentation are skipped and trailing blanks are trimmed.
            if (c == '\r' || c == '\n') {
                // A text spread over several lines joins them with exactly one space.
                skipBlanks();
                while (!entry.text.empty() && IsBlank(entry.text.back())) entry.text.pop_back();
                append(' ');
                continue;
            }
            if (c == '\\') {
                ++pos;
                if (atEnd()) break;
                append(data[pos] == 'n' ? '\n' : data[pos]);
                ++pos;
                continue;
            }
            append(c);
            ++pos;
        }
        // An unterminated text is still kept, holding what was read before the end of the data.
        entries.push_back(std::move(entry));
        if (!closed) {
            whole = false;
            break;
        }
    }
    hge->Release();
}

// In file order, with repeated keys listed each time.
std::vector<std::string> hgeTextTable::Keys() const
{
    std::vector<std::string> keys;
    for (const Entry& entry : entries) keys.push_back(entry.key);
    return keys;
}

const char* hgeTextTable::Lookup(const char* key) const
{
    if (!key) return nullptr;
    // Searching from the back makes the last of several equal keys win; the pointer stays valid
    // only while the table is unchanged.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->key == key) return it->text.c_str();
    return nullptr;
}

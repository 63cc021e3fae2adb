/** @file IniFile.cpp Settings file access with the Windows profile rules. */
#include "IniFile.h"

#include "SaveFile.h"

#include <strings.h>

#include <cctype>
#include <charconv>
#include <climits>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// Casting to unsigned char keeps isspace defined for bytes above 0x7F; for example "  a b \t"
// becomes "a b".
std::string Trim(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

// Case-insensitive, so the sections "Video" and "VIDEO" are the same.
bool SameName(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// Opened in binary mode, so a trailing '\r' is stripped by hand; files with CRLF and with LF
// endings read the same. A missing file gives *exists false and no lines.
std::vector<std::string> ReadLines(const std::string& path, bool* exists)
{
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    *exists = static_cast<bool>(in);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// A section header's name, or nothing for other lines.
std::optional<std::string> SectionName(const std::string& line)
{
    std::string t = Trim(line);
    // Needs at least "[" and one more character; "[ Video ] ; note" gives "Video", while "[]"
    // gives an empty name.
    if (t.size() < 2 || t.front() != '[')
        return std::nullopt;
    size_t close = t.find(']');
    if (close == std::string::npos)
        return std::nullopt;
    return Trim(t.substr(1, close - 1));
}

// Splits "key = value"; false for comments and lines without '='.
bool SplitEntry(const std::string& line, std::string* key, std::string* value)
{
    // The split is at the first '=', so "a = b = c" gives the key "a" and the value "b = c"; "=x"
    // gives an empty key.
    std::string t = Trim(line);
    if (t.empty() || t[0] == ';')
        return false;
    size_t eq = t.find('=');
    if (eq == std::string::npos)
        return false;
    *key = Trim(t.substr(0, eq));
    *value = Trim(t.substr(eq + 1));
    return true;
}

}  // namespace

// Rereads the whole file on every call. Each header with a matching name turns the search back on,
// so a repeated section is searched as well, and the first matching key wins.
std::optional<std::string> IniFile::Get(const std::string& section, const std::string& key) const
{
    if (filePath.empty())
        return std::nullopt;
    bool exists = false;
    bool inSection = false;
    for (const std::string& line : ReadLines(filePath, &exists)) {
        if (auto name = SectionName(line)) {
            inSection = SameName(*name, section);
            continue;
        }
        std::string k, v;
        if (inSection && SplitEntry(line, &k, &v) && SameName(k, key))
            return v;
    }
    return std::nullopt;
}

bool IniFile::Set(const std::string& section, const std::string& key, const std::string& value)
{
    if (filePath.empty())
        return false;
    bool exists = false;
    std::vector<std::string> lines = ReadLines(filePath, &exists);
    const std::string entry = key + "=" + value;

    // insertAt follows the last non-blank line of the section, so a new key goes before the blank
    // lines that end it: with "[A]", "x=1", "", "[B]", insertAt is 2 and the key lands right after
    // "x=1".
    int sectionLine = -1, insertAt = -1;
    bool done = false;
    for (size_t i = 0; i < lines.size() && !done; ++i) {
        if (auto name = SectionName(lines[i])) {
            // Only the first section with a matching name is searched or extended.
            if (sectionLine >= 0)
                break;  // past the end of our section
            if (SameName(*name, section)) {
                sectionLine = static_cast<int>(i);
                insertAt = sectionLine + 1;
            }
            continue;
        }
        if (sectionLine < 0)
            continue;
        std::string k, v;
        if (SplitEntry(lines[i], &k, &v) && SameName(k, key)) {
            // The whole line is replaced, so the key's old spelling and spacing give way to
            // "key=value".
            lines[i] = entry;
            done = true;
        } else if (!Trim(lines[i]).empty()) {
            insertAt = static_cast<int>(i) + 1;
        }
    }
    if (!done) {
        if (sectionLine >= 0) {
            lines.insert(lines.begin() + insertAt, entry);
        } else {
            // A blank line goes in before the new section unless the file is empty or already ends
            // with one.
            if (!lines.empty() && !Trim(lines.back()).empty())
                lines.push_back("");
            lines.push_back("[" + section + "]");
            lines.push_back(entry);
        }
    }

    // Written beside and renamed, so that a crash mid-write never leaves half a file.
    std::string text;
    // Every line, the last one included, ends in CRLF.
    for (const std::string& line : lines)
        text += line + "\r\n";
    return SaveFile::WriteAtomically(filePath, text.data(), text.size());
}

// Skips leading space, reads one optional sign and then digits up to the first non-digit, so
// "12abc" gives 12 and "abc" gives 0.
int IniFile::ParseInt(const std::string& text)
{
    const char* p = text.c_str();
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    long long v = 0;
    // Reading stops once v is above INT_MAX, so v cannot overflow long long; "-2147483648" reads
    // 2147483648, negates to INT_MIN and is returned unchanged.
    while (std::isdigit(static_cast<unsigned char>(*p)) && v <= INT_MAX)
        v = v * 10 + (*p++ - '0');
    if (negative)
        v = -v;
    // Saturates, so "99999999999" gives INT_MAX and "-99999999999" gives INT_MIN.
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

float IniFile::ParseFloat(const std::string& text)
{
    const char* p = text.c_str();
    const char* end = p + text.size();
    while (p < end && std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    // from_chars does not accept a leading '+', so it is skipped here; '-' is left for from_chars.
    if (p < end && *p == '+')
        ++p;
    float v = 0.0f;
    auto result = std::from_chars(p, end, v, std::chars_format::general);
    // Trailing text is ignored ("1.5x" gives 1.5); no digits or an out-of-range value give 0.
    return result.ec == std::errc() ? v : 0.0f;
}

std::string IniFile::FormatFloat(float value)
{
    char buf[64];
    // Fixed notation with six decimals, so 1.5 is written "1.500000"; FLT_MAX needs 39 integer
    // digits plus 7 more characters, which fits in 64.
    auto result = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::fixed, 6);
    return std::string(buf, result.ptr);
}

int IniFile::GetInt(const std::string& section, const std::string& key, int def) const
{
    auto v = Get(section, key);
    // An empty value, as in "key=", gives the default rather than 0.
    return v && !v->empty() ? ParseInt(*v) : def;
}

float IniFile::GetFloat(const std::string& section, const std::string& key, float def) const
{
    auto v = Get(section, key);
    return v && !v->empty() ? ParseFloat(*v) : def;
}

void IniFile::SetInt(const std::string& section, const std::string& key, int value)
{
    Set(section, key, std::to_string(value));
}

void IniFile::SetFloat(const std::string& section, const std::string& key, float value)
{
    Set(section, key, FormatFloat(value));
}

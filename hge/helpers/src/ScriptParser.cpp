/** @file ScriptParser.cpp Lexical rules of the resource script. */
#include "ScriptParser.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// Matching is a prefix test, so input such as "sizeX" yields Size and leaves "X" for the next
// token; "ALPHA" comes after "ALPHABLEND" and "ALPHAADD" so that the longer spellings can still
// match.
struct Keyword {
    const char* text;
    ScriptToken kind;
};

// Matching order matters: each keyword is a case-sensitive prefix test, first match wins.
constexpr Keyword kKeywords[] = {
    {"=", ScriptToken::Equals}, {":", ScriptToken::BasedOn}, {",", ScriptToken::Separator},
    {"{", ScriptToken::OpenBlock}, {"}", ScriptToken::CloseBlock},
    {"true", ScriptToken::True}, {"false", ScriptToken::False},
    {"Include", ScriptToken::Include}, {"Resource", ScriptToken::Resource}, {"Texture", ScriptToken::Texture},
    {"Sound", ScriptToken::Sound}, {"Music", ScriptToken::Music}, {"Stream", ScriptToken::Stream},
    {"Target", ScriptToken::Target}, {"Sprite", ScriptToken::Sprite}, {"Animation", ScriptToken::Animation},
    {"Font", ScriptToken::Font}, {"Particle", ScriptToken::Particle}, {"Distortion", ScriptToken::Distortion},
    {"StringTable", ScriptToken::StringTable},
    {"filename", ScriptToken::Filename}, {"resgroup", ScriptToken::Resgroup}, {"mipmap", ScriptToken::Mipmap},
    {"amplify", ScriptToken::Amplify}, {"size", ScriptToken::Size}, {"zbuffer", ScriptToken::Zbuffer},
    {"texture", ScriptToken::TextureParam}, {"rect", ScriptToken::Rect}, {"hotspot", ScriptToken::Hotspot},
    {"blendmode", ScriptToken::Blendmode}, {"color", ScriptToken::Color}, {"zorder", ScriptToken::Zorder},
    {"flip", ScriptToken::Flip}, {"scale", ScriptToken::Scale}, {"proportion", ScriptToken::Proportion},
    {"rotation", ScriptToken::Rotation}, {"frames", ScriptToken::Frames}, {"fps", ScriptToken::Fps},
    {"mode", ScriptToken::Mode}, {"tracking", ScriptToken::Tracking}, {"spacing", ScriptToken::Spacing},
    {"sprite", ScriptToken::SpriteParam}, {"mesh", ScriptToken::Mesh},
    {"COLORMUL", ScriptToken::ColorMul}, {"COLORADD", ScriptToken::ColorAdd},
    {"ALPHABLEND", ScriptToken::AlphaBlend}, {"ALPHAADD", ScriptToken::AlphaAdd},
    {"ZWRITE", ScriptToken::ZWrite}, {"NOZWRITE", ScriptToken::NoZWrite},
    {"FORWARD", ScriptToken::Forward}, {"REVERSE", ScriptToken::Reverse},
    {"PINGPONG", ScriptToken::PingPong}, {"NOPINGPONG", ScriptToken::NoPingPong},
    {"LOOP", ScriptToken::Loop}, {"NOLOOP", ScriptToken::NoLoop},
    {"CIRCLE", ScriptToken::Circle}, {"RECT", ScriptToken::RectConst}, {"ALPHA", ScriptToken::Alpha},
};

// Only these four characters count as blanks; any other control character starts a plain string.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexLetter(char c) { return (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
// A '\0' byte is ruled out before strchr, because strchr would find the terminator; so an embedded
// NUL does not end a plain string.
bool EndsPlainString(char c) { return IsBlank(c) || (c != '\0' && std::strchr(",:={}", c) != nullptr); }

} // namespace

// A null text forces length to 0, so the first NextToken returns End.
ScriptParser::ScriptParser(std::string scriptName, const char* scriptText, size_t textLength)
    : name(std::move(scriptName)), text(scriptText), length(scriptText ? textLength : 0)
{
}

// Comments run from ';' to the line end. line counts only '\n', so "\r\n" adds one line and a lone
// '\r' adds none.
void ScriptParser::SkipBlanksAndComments()
{
    while (!AtEnd()) {
        const char c = text[pos];
        if (IsBlank(c)) {
            if (c == '\n') ++line;
            ++pos;
        } else if (c == ';') {
            // The line feed itself is left to count the line.
            while (!AtEnd() && text[pos] != '\n') ++pos;
        } else {
            break;
        }
    }
}

void ScriptParser::Take(size_t from, size_t to)
{
    // Long tokens are consumed whole but keep only the first characters.
    tokenText.assign(text + from, std::min(to - from, kMaxTokenLength));
}

// Checks run in a fixed order: end of text, quoted string, number, keyword, then plain string.
// tokenStart and tokenLine are saved after blanks and comments are skipped, so PutBack returns to
// the token itself. Every result is stored in token as well as returned.
ScriptToken ScriptParser::NextToken()
{
    SkipBlanksAndComments();
    tokenStart = pos;
    tokenLine = line;

    if (AtEnd()) {
        tokenText.clear();
        return token = ScriptToken::End;
    }

    const char c = text[pos];
    if (c == '"') {
        // A quoted string has no escapes and stops at the closing quote or a line break. An
        // unterminated string is returned up to the break without error, and the break is left to
        // be counted as a line.
        const size_t begin = ++pos;
        while (!AtEnd() && text[pos] != '"' && text[pos] != '\n' && text[pos] != '\r') ++pos;
        Take(begin, pos);
        if (!AtEnd() && text[pos] == '"') ++pos;
        return token = ScriptToken::String;
    }

    // The run is loose, so "-", "1-2" and ".5" are all Numbers. Any hex letter turns the run into
    // a String, which makes "1e5" a String too.
    if (c == '-' || c == '.' || IsDigit(c)) {
        // One run over digits, points, minus signs and hex letters, so 80FF0000 stays one colour.
        const size_t begin = pos;
        bool hex = false;
        while (!AtEnd()) {
            const char d = text[pos];
            if (IsHexLetter(d))
                hex = true;
            else if (!(IsDigit(d) || d == '.' || d == '-'))
                break;
            ++pos;
        }
        Take(begin, pos);
        return token = hex ? ScriptToken::String : ScriptToken::Number;
    }

    for (const Keyword& k : kKeywords) {
        const size_t n = std::strlen(k.text);
        // n <= length - pos keeps memcmp inside the text.
        if (n <= length - pos && std::memcmp(text + pos, k.text, n) == 0) {
            Take(pos, pos + n);
            pos += n;
            return token = k.kind;
        }
    }

    // This always takes at least one character, because blanks were skipped and , : = { } already
    // match as keywords. ';' and '"' do not end the run, so "a;b" is a single string.
    const size_t begin = pos;
    while (!AtEnd() && !EndsPlainString(text[pos])) ++pos;
    Take(begin, pos);
    return token = ScriptToken::String;
}

// There is only one level of undo; a second call returns to the same place. token and tokenText
// keep their values until NextToken reads the token again.
void ScriptParser::PutBack()
{
    // Back to where the token began, quotes and overlong tails included.
    pos = tokenStart;
    line = tokenLine;
}

int ScriptParser::TokenInt() const
{
    errno = 0;
    // strtol stops at the first non-digit, so "12.7" gives 12 and "" or "-" gives 0. Where long is
    // wider than int, the checks below clamp the result, so "99999999999" gives INT_MAX.
    const long v = std::strtol(tokenText.c_str(), nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return int(v);
}

// Text that is not a number gives 0. A hex-lettered String such as "1e5" is read as an exponent
// and gives 100000.
float ScriptParser::TokenFloat() const { return std::strtof(tokenText.c_str(), nullptr); }

bool ScriptParser::TokenBool() const
{
    // Only the first character is checked, so "t", "True" and "tiger" are true, and an empty token
    // is false.
    return !tokenText.empty() && (tokenText[0] == 't' || tokenText[0] == 'T');
}

// Each character adds one 4-bit digit, and earlier digits shift out after eight characters. For
// example, "80FF0000" gives 0x80FF0000. "1Z" gives 0x1F because Z is capped at 15.
uint32_t ScriptParser::TokenColor() const
{
    uint32_t value = 0;
    for (const char ch : tokenText) {
        uint32_t digit = 15;  // anything that is not a digit of its own counts as the largest one
        if (IsDigit(ch))
            digit = uint32_t(ch - '0');
        else if (ch >= 'A' && ch <= 'Z')
            digit = std::min<uint32_t>(uint32_t(ch - 'A') + 10, 15);
        else if (ch >= 'a' && ch <= 'z')
            digit = std::min<uint32_t>(uint32_t(ch - 'a') + 10, 15);
        value = (value << 4) | digit;
    }
    return value;
}

/** @file LevelReader.cpp A light reader for our own layout of level files; the game's readers stay the authority. */
#include "LevelReader.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace LevelGen {

namespace {

// Returns the text between the first "<tag>" at or after `from` and the next "</tag>" after it,
// and through `end` the position just past that close tag, so callers can walk repeated elements
// one after another. The open tag must match exactly, with no attributes, so "path" does not match
// "<path1>". When either tag is missing it returns empty, and callers also take empty to mean the
// end of a list. Example: Between("<a>x</a>", "a") gives "x" and sets end to 8.
std::string Between(const std::string& text, const std::string& tag, size_t from = 0, size_t* end = nullptr)
{
    const std::string open = "<" + tag + ">", close = "</" + tag + ">";
    const size_t a = text.find(open, from);
    if (a == std::string::npos)
        return {};
    // The close is searched from the open tag onward, so nested elements of the same name pair
    // with the first close that follows.
    const size_t b = text.find(close, a);
    if (b == std::string::npos)
        return {};
    if (end)
        *end = b + close.size();
    return text.substr(a + open.size(), b - a - open.size());
}

}  // namespace

std::optional<LevelDesign> LevelReader::Read(const std::string& path, int number)
{
    // The whole file is read in binary mode, so the text is searched byte for byte.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    // A tile-pair file is recognised before anything else and read by its own routine, whatever
    // other elements it holds.
    if (text.find("<bricks") != std::string::npos)
        return ReadBricks(text, number);
    const bool lines = text.find("<lines") != std::string::npos;
    // A file that is neither a board nor a lines level gives nothing.
    if (text.find("<match3") == std::string::npos && !lines)
        return std::nullopt;

    LevelDesign level;
    level.number = number;
    if (lines)
        level.mode = LevelDesign::Mode::Lines;
    // The game plays the swap board only when the first attribute's value is "replace".
    static const std::regex kVariant("<match3\\s+[^=>]+=\"([^\"]*)\"");
    std::smatch variant;
    // The regex takes the value of the first attribute of "<match3", whatever that attribute is
    // called. When there is no match, as in a lines file without a match3 element, the board
    // counts as a click board.
    level.click = !std::regex_search(text, variant, kVariant) || variant[1] != "replace";
    // Field attributes count by position, as the game reads them.
    static const std::regex kField("<field\\s+[^=]+=\"([^\"]*)\"\\s+[^=]+=\"([^\"]*)\"\\s+[^=]+=\"([^\"]*)\"\\s+[^=]+=\"([^\"]*)\"");
    std::smatch field;
    // Without a field element carrying four attributes the level has no size, so the whole read
    // fails.
    if (!std::regex_search(text, field, kField))
        return std::nullopt;
    // The four values are read in order as x, y, columns and rows.
    level.x = std::stof(field[1]);
    level.y = std::stof(field[2]);
    level.columns = std::stoi(field[3]);
    level.rows = std::stoi(field[4]);
    level.active = Between(text, "active");
    // A lines field holds its stone grid inside; the stone definitions follow the field.
    const size_t fieldStart = text.find("<field"), fieldClose = text.find("</field>");
    // 8 is the length of "</field>", so fieldEnd lands just past the close tag. It is 0 when there
    // is no close tag, and the erase check further down then treats the file as having no field.
    const size_t fieldEnd = fieldClose == std::string::npos ? 0 : fieldClose + 8;
    if (lines && fieldStart != std::string::npos && fieldClose != std::string::npos)
        level.stoneGrid = Between(text.substr(fieldStart, fieldClose - fieldStart), "stone");
    // Files use either a bare "<path>" or numbered ones from "path1"; the aims follow the same
    // rule.
    level.paths[0] = Between(text, "path");
    if (level.paths[0].empty())
        level.paths[0] = Between(text, "path1");
    level.paths[1] = Between(text, "path2");
    level.paths[2] = Between(text, "path3");
    level.aims[0] = Between(text, "aimcont");
    if (level.aims[0].empty())
        level.aims[0] = Between(text, "aimcont1");
    level.aims[1] = Between(text, "aimcont2");
    level.aims[2] = Between(text, "aimcont3");
    const std::string time = Between(text, "time");
    // A file without a time element gets a limit of 0.
    level.timeLimit = time.empty() ? 0 : std::stoi(time);

    // The element's text becomes the obstacle's name. Both attributes must be digits only, or the
    // regex does not match and the obstacle is skipped.
    static const std::regex kObstacle("<obstacle\\s+[^=]+=\"(\\d+)\"\\s+[^=]+=\"(\\d+)\">([^<]*)</obstacle>");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kObstacle); it != std::sregex_iterator(); ++it)
        level.obstacles.push_back({(*it)[3], std::stoi((*it)[1]), std::stoi((*it)[2])});

    static const std::regex kTool("<tool>([^<]*)</tool>");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kTool); it != std::sregex_iterator(); ++it)
        level.tools.push_back((*it)[1]);

    // The stone definitions stand outside the field, before or after it.
    std::string outside = text;
    // In lines files the field, together with its grid, is cut out so the loop below sees only
    // definitions. In other files the whole text is scanned.
    if (lines && fieldStart != std::string::npos && fieldEnd > fieldStart)
        outside.erase(fieldStart, fieldEnd - fieldStart);
    size_t at = 0, end = 0;
    // Each pass reads the next "<stone>" after the previous one ended. The walk stops at the first
    // empty or missing body.
    for (std::string body; !(body = Between(outside, "stone", at, &end)).empty(); at = end) {
        StoneDef stone;
        const std::string ch = Between(body, "char");
        // Only the first character of "<char>" is kept; an empty one gives 0.
        stone.ch = ch.empty() ? 0 : ch[0];
        stone.texture = Between(body, "texture");
        const std::string key = Between(body, "key"), dkey = Between(body, "dkey");
        // A "dkey" takes precedence over "key", and `chained` records that the dkey form was used.
        stone.key = !dkey.empty() ? std::stoi(dkey) : key.empty() ? 0 : std::stoi(key);
        stone.chained = !dkey.empty();
        stone.content = Between(body, "content");
        level.stones.push_back(stone);
    }
    // Lines levels name their help pages with "name" elements, boards with "page" elements.
    ReadHelp(text, lines ? "name" : "page", level);
    return level;
}

void LevelReader::ReadHelp(const std::string& text, const std::string& tag, LevelDesign& level)
{
    const std::string help = Between(text, "help");
    // `e` moves past each page read, so the next search starts after it; a missing page ends the
    // loop.
    for (size_t h = 0, e = 0; h < help.size(); h = e) {
        const std::string page = Between(help, tag, h, &e);
        if (page.empty())
            break;
        level.help.push_back(page);
    }
}

std::optional<LevelDesign> LevelReader::ReadBricks(const std::string& text, int number)
{
    LevelDesign level;
    level.number = number;
    level.mode = LevelDesign::Mode::Bricks;
    // Only the first two field attributes, the position, are read. When no field matches, x and y
    // keep their defaults.
    static const std::regex kField("<field\\s+[^=]+=\"([^\"]*)\"\\s+[^=]+=\"([^\"]*)\"");
    std::smatch field;
    if (std::regex_search(text, field, kField)) {
        level.x = std::stof(field[1]);
        level.y = std::stof(field[2]);
    }
    size_t at = 0, end = 0;
    // Each "<brick>" becomes a tile. Its positions are read as decimals and truncated toward zero,
    // so "2.7" gives 2.
    for (std::string body; !(body = Between(text, "brick", at, &end)).empty(); at = end) {
        BrickTile tile;
        const std::string picture = Between(body, "char"), x = Between(body, "posx"), y = Between(body, "posy"),
                          z = Between(body, "posz");
        tile.picture = picture.empty() ? 0 : std::stoi(picture);
        tile.x = x.empty() ? 0 : static_cast<int>(std::stof(x));
        tile.y = y.empty() ? 0 : static_cast<int>(std::stof(y));
        tile.z = z.empty() ? 0 : static_cast<int>(std::stof(z));
        tile.content = Between(body, "content");
        level.tiles.push_back(tile);
    }
    const std::string time = Between(text, "time");
    level.timeLimit = time.empty() ? 0 : std::stoi(time);
    // Tile-pair files name their help pages with "name" elements.
    ReadHelp(text, "name", level);
    return level;
}

}  // namespace LevelGen

// The data folder is consistent: what the resource script names exists and fits, and every
// text key and setting the game asks for is there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <regex>
#include <map>
#include <set>
#include <sstream>

#include "DataFolder.h"

namespace {

using datatest::Rect;

// Names the game asks the resource manager for so far.
const char* const kRequiredSprites[] = {
    "Cursor", "FirstDistrLogo", "DistrLogo", "VornLogo", "LoadBackground", "LoadBarLeft",
    "LoadBarCenter", "LoadBarRight", "LoadFrame", "ZirLogo", "ZirLogoSmall", "WindowSmall",
    "WindowSmallDark", "WindowCaption", "WindowHint", "WindowHelp", "WindowCredits", "ButtonOk",
    "ButtonCancel", "ButtonArrow", "ButtonNew", "ButtonDelete", "ButtonSelect", "ButtonMore",
    "Slider", "SliderBar", "EditBox", "BGMainMenu", "Welcome", "MM_ButtonPlay", "MM_ButtonOptions",
    "MM_ButtonScores", "MM_ButtonCredits", "MM_ButtonExit", "MM_ButtonPlayers", "MM_MoreAdventures",
};
// Font names the resource script must declare.
const char* const kRequiredFonts[] = {"Main", "Small", "Huge", "HOFont", "Orange", "DigitsFont", "LevelScoreFont"};

// Text keys the game looks up by name.
const char* const kRequiredKeys[] = {
    "BONUS", "BONUS_LEVEL", "COIN", "COLLAPSE_GROUP", "CONGRATULATIONS", "CORAL", "CREDITS",
    "CREDITS_2D_ARTISTS", "CREDITS_3D_ARTISTS", "CREDITS_ANIMATION", "CREDITS_ART_DIRECTOR",
    "CREDITS_COMPOSER", "CREDITS_END", "CREDITS_GAME_DESIGN", "CREDITS_HEAD_OF_PROGRAMMING",
    "CREDITS_LEAD_ARTIST", "CREDITS_LEAD_PROGRAMMER", "CREDITS_MUSIC_SOUND", "CREDITS_PRODUCERS",
    "CREDITS_PROGRAMMING", "CREDITS_PROJECT_MANAGER", "CREDITS_QUALITY_ASSURANCE", "CREDITS_SKETCHES",
    "CREDITS_SPECIAL_THANKS", "ENTERNAME", "EXCELLENT", "FIND_PAIR", "FORCING_FULLSCREEN",
    "FULLSCREEN", "GAME_OVER", "GREAT", "GROUP_TILES", "HELP_BRICK", "HELP_CRAB_MOTION",
    "HELP_HIDDEN", "HELP_HIDDEN_HINT", "HELP_LIFES", "HELP_LINES_CRAB", "HELP_LINES_TILES",
    "HELP_LM_BUILD2", "HELP_PAGE", "HELP_RESOURCES", "HELP_STONE_DESTROY", "HELP_TILES_CLICK",
    "HELP_TILES_SWAP", "HELP_TIME", "HIDDEN_OBJECT", "INCREDIBLE", "JEWEL", "LEVEL",
    "LEVELCOMPLETE", "LOADING", "MINIGAME", "MINIGAMECOMPLETE", "MOREGAMES", "MSG_FISH_OPEN",
    "MSG_PRICE", "MSG_YOU_GET", "MUSICVOLUME", "NAME", "OPTIONS", "PAUSE", "PLAYERS", "PRESENTS",
    "SCORE", "SCORES", "SKIP", "SOUNDVOLUME", "SWAP_TILES", "SYSCURSOR", "UNTIMED", "UPCRESTART",
    "WARNING", "YOU_HAVE_BUILT", "TIME_OUT", "HELP_LIFE_FOR_SCORE", "PRESSANYKEY",
    "SOME_PROFILES_WERE_CORRUPTED", "Q_CONTINUE", "Q_NEW_GAME", "Q_EXIT", "Q_RELAX", "Q_RESTART", "Q_DELETE",
    "CANNOT_SWITCH_FULLSCREEN", "CANNOT_SWITCH_WINDOWED", "PLAY", "EXIT", "MG", "YES", "NO", "OK",
    "CANCEL", "DAYS", "MSG_NAME_DUPLICATE", "NOT_ENOUGH_RES", "MSG_VICTORY", "HELP_POWERUP_OPEN",
    "MSG_BONUS", "MSG_COIN", "MSG_CORAL", "MSG_JEWEL", "MSG_POWERUP", "MAGIC_CLOCK",
    "MAGIC_TSUNAMI", "MAGIC_FORTUNE_SMILE", "MAGIC_TRIDENT", "MAGIC_WRATH", "MORE_GAMES_1",
    "MORE_GAMES_2",
};

// The words the tokeniser accepts unquoted; any other unquoted word that is not a number is
// reported.
bool IsKeyword(const std::string& s) {
  static const std::set<std::string> kKeywords = {
      "Include", "Resource", "Texture", "Sound", "Music", "Stream", "Target", "Sprite", "Animation",
      "Font", "Particle", "Distortion", "StringTable", "filename", "resgroup", "mipmap", "amplify",
      "size", "zbuffer", "texture", "rect", "hotspot", "blendmode", "color", "zorder", "flip",
      "scale", "proportion", "rotation", "frames", "fps", "mode", "tracking", "spacing", "sprite",
      "mesh", "true", "false", "COLORMUL", "COLORADD", "ALPHABLEND", "ALPHAADD", "ZWRITE",
      "NOZWRITE", "FORWARD", "REVERSE", "PINGPONG", "NOPINGPONG", "LOOP", "NOLOOP"};
  return kKeywords.count(s) > 0;
}

struct Token {
  std::string text;
  bool quoted = false;
  int line = 0;
};

// Reads a script the way the game does for the forms our scripts use, and flags unquoted words
// that the game's prefix matching would split (such as sprite_bg).
std::vector<Token> Tokenise(const std::string& s, const std::string& name, std::vector<std::string>& errors) {
  std::vector<Token> out;
  int line = 1;
  std::size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    // The line count rises when the newline itself is read. That includes the newline that ends a
    // comment, since the comment loop stops in front of it.
    if (c == '\n') ++line;
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++i;
    } else if (c == ';') {
      while (i < s.size() && s[i] != '\n') ++i;
    } else if (c == '"') {
      std::size_t end = i + 1;
      while (end < s.size() && s[end] != '"' && s[end] != '\n') ++end;
      out.push_back({s.substr(i + 1, end - i - 1), true, line});
      i = end < s.size() && s[end] == '"' ? end + 1 : end;
    } else if (c == '=' || c == ':' || c == ',' || c == '{' || c == '}') {
      out.push_back({std::string(1, c), false, line});
      ++i;
    } else {
      std::size_t end = i;
      while (end < s.size() && std::string(" \t\r\n,:={}").find(s[end]) == std::string::npos) ++end;
      Token t{s.substr(i, end - i), false, line};
      // A word starting with a digit, '-' or '.' is taken as a number and never checked against
      // the keywords.
      const bool number = std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.';
      if (!number && !IsKeyword(t.text)) {
        errors.push_back(name + ", line " + std::to_string(line) + ": unquoted word '" + t.text + "'");
      }
      out.push_back(t);
      i = end;
    }
  }
  return out;
}

// What the scripts declare: textures and fonts by name with their file, sprites and animations
// with their texture, rectangle and frame count, and every problem found on the way.
struct Declared {
  std::map<std::string, std::string> textures;  // name -> file
  struct Sprite {
    std::string texture;
    Rect rect;
    int frames = 1;
  };
  std::map<std::string, Sprite> sprites;
  std::map<std::string, std::string> fonts;
  std::vector<std::string> errors;
};

void ParseScript(const std::string& gamePath, Declared& d, std::set<std::string>& parsed) {
  // A path, compared as written, is parsed at most once; a second Include of it is reported as an
  // error.
  if (!parsed.insert(gamePath).second) {
    d.errors.push_back("script included twice: " + gamePath);
    return;
  }
  const std::string file = datatest::Resolve(gamePath);
  if (file.empty()) {
    d.errors.push_back("script missing: " + gamePath);
    return;
  }
  const std::vector<std::uint8_t> bytes = datatest::ReadBytes(file);
  const std::vector<Token> tokens = Tokenise(std::string(bytes.begin(), bytes.end()), gamePath, d.errors);
  std::size_t i = 0;
  // Past the last token, next returns an empty Token, which the block loop below uses to detect a
  // truncated file.
  auto next = [&]() -> Token { return i < tokens.size() ? tokens[i++] : Token{}; };
  auto where = [&](const Token& t) { return gamePath + ", line " + std::to_string(t.line) + ": "; };
  while (i < tokens.size()) {
    const Token kind = next();
    if (kind.text == "Include") {
      // The token after Include is the included script's game path. Its declarations go into the
      // same Declared, so later blocks can use them as bases.
      ParseScript(next().text, d, parsed);
      continue;
    }
    // Only these four kinds may start a declaration; anything else is reported, and parsing goes
    // on with the next token.
    if (kind.quoted || (kind.text != "Texture" && kind.text != "Sprite" && kind.text != "Animation" && kind.text != "Font")) {
      d.errors.push_back(where(kind) + "unexpected '" + kind.text + "'");
      continue;
    }
    const std::string name = next().text;
    Token t = next();
    Declared::Sprite sprite;
    // "Name : Base" starts from a copy of an earlier sprite or animation, whose texture, rectangle
    // and frames the block may then override.
    if (t.text == ":" && !t.quoted) {
      const std::string base = next().text;
      if (!d.sprites.count(base)) d.errors.push_back(where(t) + "base " + base + " is not declared");
      else sprite = d.sprites[base];
      t = next();
    }
    if (t.text != "{") {
      d.errors.push_back(where(t) + "'{' expected after " + name);
      continue;
    }
    std::string filename;
    for (t = next(); !(t.text == "}" && !t.quoted); t = next()) {
      if (t.text.empty() && i >= tokens.size()) {
        d.errors.push_back(where(t) + "block of " + name + " not closed");
        break;
      }
      // Every parameter is followed by '=', which is consumed even when the token is something
      // else.
      if (next().text != "=") d.errors.push_back(where(t) + "'=' expected after " + t.text);
      auto number = [&] { return std::atoi(next().text.c_str()); };
      if (t.text == "filename") filename = next().text;
      else if (t.text == "texture") sprite.texture = next().text;
      else if (t.text == "rect") {
        // A rectangle is four numbers with a comma between each, read as x, y, width and height.
        sprite.rect.x = number(); next();
        sprite.rect.y = number(); next();
        sprite.rect.w = number(); next();
        sprite.rect.h = number();
      } else if (t.text == "hotspot" || t.text == "flip") {
        // Two values and the comma between them.
        next(); next(); next();
      } else if (t.text == "frames") sprite.frames = number();
      else if (t.text == "resgroup" || t.text == "fps" || t.text == "mode" || t.text == "color" ||
               t.text == "zorder" || t.text == "blendmode" || t.text == "mipmap" || t.text == "scale" ||
               t.text == "spacing" || t.text == "tracking" || t.text == "proportion" || t.text == "rotation") {
        // Each of these parameters takes one value, which is skipped.
        next();
      } else {
        d.errors.push_back(where(t) + "unexpected parameter " + t.text);
      }
    }
    // Textures and fonts are stored by name with their filename; sprites and animations go to
    // sprites. A duplicate name is reported, and the later declaration replaces the earlier one.
    std::map<std::string, std::string>* files = kind.text == "Texture" ? &d.textures : kind.text == "Font" ? &d.fonts : nullptr;
    if (files) {
      if (files->count(name)) d.errors.push_back(where(kind) + "duplicate " + name);
      (*files)[name] = filename;
    } else {
      if (d.sprites.count(name)) d.errors.push_back(where(kind) + "duplicate " + name);
      d.sprites[name] = sprite;
    }
  }
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

TEST(ResourceScript, EverythingItNamesExistsAndFits) {
  Declared d;
  std::set<std::string> parsed;
  // The script is parsed together with all its includes, and any parse error stops the test before
  // files are checked.
  ParseScript("data\\Resource\\main.res", d, parsed);
  ASSERT_TRUE(d.errors.empty()) << Joined(d.errors);

  std::map<std::string, std::pair<int, int>> textureSize;
  for (const auto& [name, file] : d.textures) {
    const std::string path = datatest::Resolve(file);
    // One missing texture file ends the test, since the sprite checks below need every texture's
    // size.
    ASSERT_FALSE(path.empty()) << "texture " << name << ": missing file " << file;
    textureSize[name] = datatest::PngSize(path);
    EXPECT_GT(textureSize[name].first, 0) << "texture " << name << ": unreadable " << file;
  }
  for (const auto& [name, s] : d.sprites) {
    ASSERT_TRUE(textureSize.count(s.texture)) << "sprite " << name << ": undeclared texture " << s.texture;
    const auto [w, h] = textureSize[s.texture];
    const Rect r = s.rect;
    // An animation's frames run right and wrap onto the next rows from the left edge, as the game cuts them.
    int bottom = r.y + r.h, right = r.x + r.w * s.frames;
    // On a 256 wide texture, 6 frames 64 wide starting at x = 192 give firstRow = (256 - 192) / 64
    // = 1. The other 5 frames fill rows of 4, so bottom = y + h * (2 + 4 / 4) = y + 3h, and right
    // becomes the texture width. Without wrapping, right is x + w * frames.
    const int firstRow = r.w > 0 ? std::max(0, (w - r.x) / r.w) : 0;
    // r.w > 0 and w >= r.w keep both divisions from dividing by zero.
    if (r.w > 0 && s.frames > firstRow && w >= r.w) {
      bottom = r.y + r.h * (2 + (s.frames - 1 - firstRow) / (w / r.w));
      right = w;
    }
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && right <= w && bottom <= h)
        << "sprite " << name << " (" << r.x << "," << r.y << " " << r.w << "x" << r.h << ") lies outside "
        << s.texture << " (" << w << "x" << h << ")";
  }
  for (const auto& [name, file] : d.fonts) {
    const std::string path = datatest::Resolve(file);
    ASSERT_FALSE(path.empty()) << "font " << name << ": missing file " << file;
    // Each font file must parse without error.
    EXPECT_TRUE(datatest::ParseFont(path).error.empty()) << "font " << name;
  }
  for (const char* name : kRequiredSprites) EXPECT_TRUE(d.sprites.count(name)) << "sprite " << name << " is not declared";
  for (const char* name : kRequiredFonts) EXPECT_TRUE(d.fonts.count(name)) << "font " << name << " is not declared";
}

// Rectangles are half-open. Ones that only touch edge to edge, or have no width or height, do not
// overlap.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Fonts whose Bitmap names a declared texture's file draw their glyphs from that sheet: no glyph
// may cover a sprite cut from it, nor another font's glyph.
TEST(ResourceScript, GlyphsOnASharedSheetLeaveItsOtherPicturesAlone) {
  Declared d;
  std::set<std::string> parsed;
  ParseScript("data\\Resource\\main.res", d, parsed);
  ASSERT_TRUE(d.errors.empty()) << Joined(d.errors);
  std::map<std::string, std::string> textureOfPath;
  // Keyed by resolved path, so a font's Bitmap matches a texture whatever the letter case or
  // slashes in either name.
  for (const auto& [name, file] : d.textures) textureOfPath[datatest::Resolve(file)] = name;

  int shared = 0;
  std::map<std::string, std::vector<std::pair<std::string, Rect>>> glyphsOn;  // texture -> (font, glyph)
  for (const auto& [font, file] : d.fonts) {
    const datatest::FontFile parsedFont = datatest::ParseFont(datatest::Resolve(file));
    // The font file's folder with its trailing separator. A filename without a separator gives
    // npos + 1 = 0, which is an empty folder.
    const std::string folder = file.substr(0, file.find_last_of("\\/") + 1);
    // The Bitmap is taken relative to the font's folder, and a font whose sheet is not a declared
    // texture is skipped.
    const auto sheet = textureOfPath.find(datatest::Resolve(folder + parsedFont.bitmap));
    if (sheet == textureOfPath.end()) continue;
    ++shared;
    for (const auto& [code, r] : parsedFont.glyphs) glyphsOn[sheet->second].push_back({font, r});
  }
  EXPECT_GE(shared, 4) << "the HUD's fonts are cut from its sheet";
  for (const auto& [texture, glyphs] : glyphsOn) {
    for (const auto& [name, s] : d.sprites) {
      if (s.texture != texture) continue;
      for (const auto& [font, g] : glyphs)
        EXPECT_FALSE(Overlap(g, s.rect)) << "a glyph of " << font << " covers sprite " << name;
    }
    // Only glyphs of different fonts are compared with each other; glyphs of one font are not
    // checked against each other here.
    for (std::size_t i = 0; i < glyphs.size(); ++i)
      for (std::size_t j = i + 1; j < glyphs.size(); ++j)
        if (glyphs[i].first != glyphs[j].first) {
          EXPECT_FALSE(Overlap(glyphs[i].second, glyphs[j].second)) << glyphs[i].first << " and " << glyphs[j].first;
        }
  }
}

// The string tables the default settings offer as languages, by their number.
std::map<std::string, std::string> LanguageTables() {
  const std::vector<std::uint8_t> bytes = datatest::ReadBytes(datatest::Resolve("data\\app.ini"));
  std::istringstream ini(std::string(bytes.begin(), bytes.end()));
  std::map<std::string, std::string> tables;
  bool inside = false;
  for (std::string line; std::getline(ini, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[') inside = line == "[LANGUAGES]";
    const std::size_t equals = line.find('=');
    if (inside && equals != std::string::npos) tables[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return tables;
}

TEST(StringTables, EveryLanguageHoldsEveryKeyInPrintableCodePageText) {
  const datatest::StringTable strings = datatest::ParseStringTable(datatest::Resolve("data\\Text\\Strings.txt"));
  ASSERT_TRUE(strings.error.empty()) << strings.error;
  // Strings.txt also serves as the reference that every language table is compared with.
  for (const char* key : kRequiredKeys) EXPECT_TRUE(strings.texts.count(key)) << "missing text key " << key;

  // Every byte must have a glyph in every font, or it is drawn as '?'.
  std::vector<std::pair<std::string, datatest::FontFile>> fonts;
  const std::filesystem::path mainFont = datatest::Resolve("data\\Fonts\\Main.fnt");
  ASSERT_FALSE(mainFont.empty());
  // Every .fnt file in the folder of Main.fnt is checked, not only the fonts the script declares.
  for (const auto& entry : std::filesystem::directory_iterator(mainFont.parent_path())) {
    if (entry.path().extension() != ".fnt") continue;
    fonts.emplace_back(entry.path().filename().string(), datatest::ParseFont(entry.path().string()));
    ASSERT_TRUE(fonts.back().second.error.empty()) << fonts.back().first << ": " << fonts.back().second.error;
  }
  ASSERT_FALSE(fonts.empty());

  const std::map<std::string, std::string> languages = LanguageTables();
  ASSERT_GE(languages.size(), 4u) << "English, German, French and Spanish";
  for (const auto& [number, file] : languages) {
    const std::string path = datatest::Resolve(file);
    ASSERT_FALSE(path.empty()) << "language " << number << " names a missing file: " << file;
    const datatest::StringTable table = datatest::ParseStringTable(path);
    ASSERT_TRUE(table.error.empty()) << file << ": " << table.error;
    // A key one table lacks shows as nothing in that language.
    for (const auto& [key, text] : strings.texts) EXPECT_TRUE(table.texts.count(key)) << file << " lacks " << key;
    // The reverse also holds: a key found only in a translation must be added to Strings.txt too.
    for (const auto& [key, text] : table.texts) EXPECT_TRUE(strings.texts.count(key)) << "Strings.txt lacks " << key;
    for (const auto& [key, text] : table.texts) {
      EXPECT_FALSE(text.empty()) << file << ": " << key;
      // Formats are filled by the code: a translation keeps the same placeholders in the same order.
      auto placeholders = [](const std::string& t) {
        std::string found;
        for (std::size_t i = 0; i + 1 < t.size(); ++i)
          if (t[i] == '%') found += t[++i];
        return found;
      };
      const auto english = strings.texts.find(key);
      if (english != strings.texts.end()) {
        EXPECT_EQ(placeholders(text), placeholders(english->second)) << file << ": " << key;
      }
      for (const auto& [name, font] : fonts) {
        // Text is checked byte by byte, so every byte except a line break must have a glyph in
        // every font.
        for (unsigned char c : text) {
          if (c == '\n') continue;
          EXPECT_TRUE(font.glyphs.count(c)) << file << " " << key << ": byte " << int(c) << " has no glyph in " << name;
        }
      }
    }
  }
}

TEST(Settings, DefaultAppIniHasEveryKeyAndAWorkingLanguage) {
  const std::vector<std::uint8_t> bytes = datatest::ReadBytes(datatest::Resolve("data\\app.ini"));
  const std::string ini(bytes.begin(), bytes.end());
  ASSERT_NE(ini.find("[SYSTEM]"), std::string::npos);
  for (const char* key : {"Windowed=", "SysCursor=", "SoundVolume=", "MusicVolume=", "Language=",
                          "_SHOWFPS=", "_SHOWINF=", "_SHOWCURPOS="}) {
    // Each key is searched for after a newline so that it must start a line; a key on the file's
    // first line would not be found.
    EXPECT_NE(ini.find(std::string("\n") + key), std::string::npos) << key;
  }
  const std::size_t languages = ini.find("[LANGUAGES]");
  ASSERT_NE(languages, std::string::npos);
  // The first "0=" after the section header is language 0. Its value runs to the end of the line,
  // or to the end of the file when no newline follows.
  const std::size_t entry = ini.find("0=", languages);
  ASSERT_NE(entry, std::string::npos);
  const std::string table = ini.substr(entry + 2, ini.find('\n', entry) - entry - 2);
  EXPECT_FALSE(datatest::Resolve(table).empty()) << "language 0 names a missing file: " << table;
}

// The names the game's code passes as literals: one rule per call that takes a name of a kind.
struct NameRule {
  // call is the identifier written before "(" at the call site; kind tells which list the literal
  // name must be in.
  const char* call;
  enum Kind { kText, kSound, kMusic, kPicture, kFont } kind;
};
// Text keys are checked against Strings.txt, sounds and music against the application's tables,
// pictures against the script's sprites and animations, and fonts against the script's fonts.
const NameRule kNameRules[] = {
    {"Text", NameRule::kText},          {"Lookup", NameRule::kText},        {"ShowHint", NameRule::kText},
    {"title", NameRule::kText},         {"CQuestionScreen", NameRule::kText}, {"OpenHint", NameRule::kText},
    {"PlaySound", NameRule::kSound},    {"StopSound", NameRule::kSound},    {"PlayMusic", NameRule::kMusic},
    {"DrawPicture", NameRule::kPicture}, {"AddSprite", NameRule::kPicture}, {"GetSprite", NameRule::kPicture},
    {"GetAnimation", NameRule::kPicture}, {"Sprite", NameRule::kPicture},   {"Animation", NameRule::kPicture},
    {"DrawSprite", NameRule::kPicture}, {"SetCursorSprite", NameRule::kPicture},
    {"DrawLabel", NameRule::kFont},     {"DrawBoxed", NameRule::kFont},     {"MakeText", NameRule::kFont},
    {"GetFont", NameRule::kFont},
};

std::string ReadText(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = datatest::ReadBytes(path.string());
  return std::string(bytes.begin(), bytes.end());
}

// The names in a table of the application, {"Name", "file"} rows between its opening and "};".
std::set<std::string> TableNames(const std::string& source, const std::string& table) {
  std::set<std::string> names;
  const std::size_t start = source.find(table);
  if (start == std::string::npos) return names;
  // The table runs from its name to the next "};", or to the end of the source when there is none.
  const std::string body = source.substr(start, source.find("};", start) - start);
  static const std::regex kRow("\\{\\s*\"([^\"]+)\"");
  // Only the first quoted string of each row is taken, so the file column is ignored.
  for (std::sregex_iterator it(body.begin(), body.end(), kRow), end; it != end; ++it) names.insert((*it)[1]);
  return names;
}

TEST(CodeNames, EveryNameTheCodeAsksForExists) {
  Declared d;
  std::set<std::string> parsed;
  ParseScript("data\\Resource\\main.res", d, parsed);
  const datatest::StringTable strings = datatest::ParseStringTable(datatest::Resolve("data\\Text\\Strings.txt"));
  const std::filesystem::path src = std::filesystem::path(SOURCE_DIR) / "src";
  const std::string app = ReadText(src / "app" / "CGameApp.cpp");
  // The sound and music names registered in the application's tables, used to check the literals
  // given to PlaySound, StopSound and PlayMusic.
  const std::set<std::string> sounds = TableNames(app, "kSounds[]");
  const std::set<std::string> music = TableNames(app, "kMusic[]");
  ASSERT_FALSE(sounds.empty());
  ASSERT_FALSE(music.empty());

  // After the call's "(": at most one plain argument before the literal (a parent, "this").
  static const std::regex kArgument("\\s*(?:[A-Za-z_][\\w.>-]*\\s*,\\s*)?\"([^\"]+)\"");
  std::vector<std::string> missing;
  std::size_t checked = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    const std::string code = ReadText(entry.path());
    for (const NameRule& rule : kNameRules) {
      const std::string opening = std::string(rule.call) + "(";
      for (std::size_t at = code.find(opening); at != std::string::npos; at = code.find(opening, at + 1)) {
        // A call name that ends a longer identifier is skipped. For example, "Sprite(" inside
        // "DrawSprite(" is skipped, and DrawSprite is checked by its own rule.
        if (at > 0 && (std::isalnum(static_cast<unsigned char>(code[at - 1])) || code[at - 1] == '_')) continue;
        std::smatch match;
        const auto from = code.begin() + static_cast<std::ptrdiff_t>(at + opening.size());
        // The argument is searched for within 160 characters after the opening parenthesis.
        const auto to = code.begin() + static_cast<std::ptrdiff_t>(std::min(code.size(), at + opening.size() + 160));
        // The match must begin right after "(". PlaySound("blink") and GetSprite(res, "Cursor")
        // yield their literals, while a call whose name comes from a variable is skipped and not
        // counted.
        if (!std::regex_search(from, to, match, kArgument, std::regex_constants::match_continuous)) continue;
        const std::string name = match[1];
        bool known = false;
        switch (rule.kind) {
          case NameRule::kText: known = strings.texts.count(name) > 0; break;
          case NameRule::kSound: known = sounds.count(name) > 0; break;
          case NameRule::kMusic: known = music.count(name) > 0; break;
          case NameRule::kPicture: known = d.sprites.count(name) > 0; break;
          case NameRule::kFont: known = d.fonts.count(name) > 0; break;
        }
        ++checked;
        if (!known) {
          // The line number is the count of newlines before the call, plus one.
          const auto line = std::count(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1;
          missing.push_back(std::filesystem::relative(entry.path(), SOURCE_DIR).string() + ":" +
                            std::to_string(line) + ": " + rule.call + "(\"" + name + "\") names nothing");
        }
      }
    }
  }
  // Fewer than 151 checked calls means the patterns have stopped finding the code's calls, so an
  // empty missing list would prove nothing.
  EXPECT_GT(checked, 150u) << "the patterns no longer match the code";
  EXPECT_TRUE(missing.empty()) << Joined(missing);
}

}  // namespace

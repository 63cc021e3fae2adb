/** @file CDataFileCheck.cpp Reading every font, picture, particle file, string table, sound and movie as the game would. */
#include "CDataFileCheck.h"

#include "Engine/Audio/OggDecoder.h"
#include "Engine/MovieDecoder.h"
#include "ResourceManager.h"
#include "hgeFont.h"
#include "hgeTextTable.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

namespace LevelCheck {

namespace fs = std::filesystem;

namespace {

// Folders the game reads files from by path, besides those the resource script names.
constexpr const char* kParticleFolder = "data\\Particle";
// String tables are found both in this folder and in the LANGUAGES section of the settings file.
constexpr const char* kTextFolder = "data\\Text";
// Sound effects and music are both searched for .ogg files and decoded the same way.
constexpr const char* kSoundFolders[] = {"data\\sound", "data\\music"};
constexpr const char* kMovieFolder = "data\\Video";
constexpr const char* kSettings = "data\\app.ini";

// Sounds are decoded whole, as the game does with its effects; music this long is plenty to find a cut.
constexpr size_t kMaxDecodedFrames = 44100 * 600;

// Bounds no particle system of the game comes near: a value outside them is a damaged file.
constexpr float kMaxParticleValue = 100000;
constexpr int kMaxEmission = 100000;

std::string Lower(std::string text)
{
    // Turns each byte to lower case, so names and extensions compare without regard to case.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::vector<unsigned char> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, since the stream yields no bytes.
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Plausible(const hgeEmitterInfo& info)
{
    // Each of these must be a finite number no larger in size than kMaxParticleValue; one NaN or
    // infinity marks the file as damaged.
    const float values[] = {info.lifetime,  info.particleLifeMin, info.particleLifeMax, info.direction,
                            info.spread,    info.speedMin,        info.speedMax,        info.gravityMin,
                            info.gravityMax, info.sizeStart,      info.sizeEnd,         info.spinStart,
                            info.spinEnd,   info.colorStart.a,    info.colorEnd.a};
    for (float value : values) {
        if (!std::isfinite(value) || std::fabs(value) > kMaxParticleValue)
            return false;
    }
    // The emission must lie between 0 and kMaxEmission, and the particle life must be a range that
    // is not negative and does not run backwards.
    return info.emission >= 0 && info.emission <= kMaxEmission && info.particleLifeMin >= 0 &&
           info.particleLifeMax >= info.particleLifeMin;
}

// The values of one section of an ini file, by key.
std::map<std::string, std::string> IniSection(const std::string& path, const std::string& section)
{
    std::map<std::string, std::string> values;
    std::ifstream in(path);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        // Drops the carriage return a Windows line ending leaves, so headers like "[LANGUAGES]"
        // still match.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() == '[') {
            // Each header switches the reading on or off, so only lines under the named section
            // are kept, and a later header ends it.
            inside = line == "[" + section + "]";
            continue;
        }
        const size_t equals = line.find('=');
        // Lines starting with ';' are comments. Key and value are split at the first '=', kept
        // untrimmed, and a repeated key keeps its last value.
        if (inside && equals != std::string::npos && line[0] != ';')
            values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return values;
}

}  // namespace

void CDataFileCheck::CheckAll()
{
    // Each check goes through FirstVisit, so a file named by several resources or checks is read
    // and reported only once.
    CheckFonts();
    CheckTextures();
    CheckParticles();
    CheckStringTables();
    CheckSounds();
    CheckMovies();
}

void CDataFileCheck::Report(const std::string& file, const std::string& reason) { problems.Add(game.Shown(file), reason); }

// Files are compared by their shown name in lower case: "Data\\A.png" and "data\\a.png" count as
// one visit.
bool CDataFileCheck::FirstVisit(const std::string& file) { return visited.insert(Lower(game.Shown(file))).second; }

std::set<std::string> CDataFileCheck::FilesIn(const std::string& folder, const std::string& extension) const
{
    std::set<std::string> files;
    std::error_code error;
    // Errors go into an error code instead of being thrown, so a missing folder gives an empty
    // set. Returned paths are the folder joined with the file name, in the same form as paths in
    // the resource script.
    for (const auto& entry : fs::directory_iterator(CHeadlessGame::Resolve(folder), error)) {
        if (entry.is_regular_file(error) && Lower(entry.path().extension().string()) == extension)
            files.insert(folder + "\\" + entry.path().filename().string());
    }
    return files;
}

void CDataFileCheck::CheckFonts()
{
    for (const auto& desc : game.Engine().resources->List(ResType::Font))
        CheckFont(static_cast<const RFont&>(*desc).fields.file);
}

void CDataFileCheck::CheckFont(const std::string& file)
{
    if (!FirstVisit(file))
        return;
    if (!game.FileExists(file)) {
        Report(file, "missing font (its texts are not drawn)");
        return;
    }
    hgeFont font(file.c_str(), false);
    if (!font.IsLoaded()) {
        Report(file, "font cannot be read: not an [HGEFONT] file, or its Bitmap picture is missing or damaged");
        return;
    }
    int glyphs = 0;
    // Counts how many of the 256 byte codes have a glyph; a font with none would draw nothing.
    for (int code = 0; code < 256; ++code)
        glyphs += font.GetSprite(static_cast<unsigned char>(code)) ? 1 : 0;
    if (glyphs == 0)
        Report(file, "font has no Char lines (its texts are not drawn)");
}

void CDataFileCheck::CheckTextures()
{
    ResourceManager& resources = *game.Engine().resources;
    for (const auto& desc : resources.List(ResType::Texture))
        CheckTexture(static_cast<const RTexture&>(*desc).fields.file);
    // Sprites may name a picture file instead of a declared texture.
    auto byName = [&](const std::string& texture) {
        // A texture name that is not a declared texture is taken as a picture file; one that is
        // declared was already checked in the loop above.
        if (!texture.empty() && !resources.Find(ResType::Texture, texture))
            CheckTexture(texture);
    };
    for (const auto& desc : resources.List(ResType::Sprite))
        byName(static_cast<const RSprite&>(*desc).fields.texture);
    for (const auto& desc : resources.List(ResType::Animation))
        byName(static_cast<const RAnimation&>(*desc).fields.texture);
    for (const auto& desc : resources.List(ResType::Distortion))
        byName(static_cast<const RDistort&>(*desc).fields.texture);
}

void CDataFileCheck::CheckTexture(const std::string& file)
{
    if (!FirstVisit(file))
        return;
    if (!game.FileExists(file)) {
        Report(file, "missing picture (what shows it is drawn blank)");
        return;
    }
    HGE* hge = game.System();
    // The picture is loaded only to prove it can be read, and it is freed at once.
    const HTEXTURE texture = hge->Texture_Load(file.c_str(), 0, false);
    if (!texture) {
        Report(file, "picture cannot be read (damaged or not a PNG, JPEG or DDS image)");
        return;
    }
    hge->Texture_Free(texture);
}

void CDataFileCheck::CheckParticles()
{
    for (const auto& desc : game.Engine().resources->List(ResType::Particle))
        CheckParticle(static_cast<const RParticle&>(*desc).fields.file);
    // Screens also start particle systems straight from these files.
    for (const std::string& file : FilesIn(kParticleFolder, ".psi"))
        CheckParticle(file);
}

void CDataFileCheck::CheckParticle(const std::string& file)
{
    // A stored name may end in a blank that is no part of the file's name.
    const std::string trimmed = file.substr(0, file.find_last_not_of(' ') + 1);
    // Visits are recorded under the trimmed name, so "fire.psi " and "fire.psi" are read once.
    if (!FirstVisit(trimmed))
        return;
    if (!game.FileExists(trimmed)) {
        Report(trimmed, "missing particle file (the effect is not shown)");
        return;
    }
    const std::vector<unsigned char> bytes = ReadBytes(CHeadlessGame::Resolve(trimmed));
    hgeEmitterInfo info;
    // Parse accepts only files of exactly kFileSize bytes, so the report gives both sizes; values
    // are checked only once the size is right.
    if (!info.Parse(bytes.data(), bytes.size()))
        Report(trimmed, "particle file is " + std::to_string(bytes.size()) + " bytes; it must be " +
                            std::to_string(hgeEmitterInfo::kFileSize));
    else if (!Plausible(info))
        Report(trimmed, "particle file holds values no effect can have (damaged)");
}

void CDataFileCheck::CheckStringTables()
{
    std::set<std::string> tables = FilesIn(kTextFolder, ".txt");
    // The settings file may name tables outside the text folder; the set merges any name that
    // appears in both places.
    for (const auto& [index, file] : IniSection(CHeadlessGame::Resolve(kSettings), "LANGUAGES"))
        tables.insert(file);
    std::map<std::string, std::vector<std::string>> keys;
    for (const std::string& file : tables) {
        if (!FirstVisit(file))
            continue;
        if (!game.FileExists(file)) {
            Report(file, "missing string table (its texts show as their keys)");
            continue;
        }
        hgeTextTable table(file.c_str());
        if (!table.IsLoaded())
            Report(file, "string table cannot be read: its first line is not [HGESTRINGTABLE]");
        else if (!table.IsWhole())
            Report(file, "string table is cut short by a malformed entry after " + std::to_string(table.Count()) +
                             " texts");
        // The keys are kept even for a table that is cut short, so the texts it did read still
        // take part in the comparison below.
        keys[file] = table.Keys();
    }
    // Every language says everything: a key that one table lacks shows as its key in that language.
    std::set<std::string> all;
    // Collects the union of every table's keys.
    for (const auto& [file, list] : keys)
        all.insert(list.begin(), list.end());
    for (const auto& [file, list] : keys) {
        const std::set<std::string> has(list.begin(), list.end());
        std::vector<std::string> missing;
        // Both sets are sorted, as set_difference needs, so the first missing key is the first in
        // sort order: with tables {x, y} and {x}, the second is reported with 1 missing key, the
        // first y.
        std::set_difference(all.begin(), all.end(), has.begin(), has.end(), std::back_inserter(missing));
        if (!missing.empty())
            Report(file, std::to_string(missing.size()) + " keys of the other string tables are missing, the first " +
                             missing.front());
    }
}

void CDataFileCheck::CheckSounds()
{
    for (const char* folder : kSoundFolders) {
        for (const std::string& file : FilesIn(folder, ".ogg")) {
            if (!FirstVisit(file))
                continue;
            std::string why;
            auto decoder = Brannok::OggDecoder::Open(ReadBytes(CHeadlessGame::Resolve(file)), why);
            if (!decoder) {
                Report(file, "sound cannot be played: " + why);
                continue;
            }
            bool truncated = false;
            // Decoding stops after kMaxDecodedFrames, and the truncated flag is not checked, so
            // damage past that point goes unreported.
            decoder->ReadAll(kMaxDecodedFrames, truncated);
            if (decoder->Failed())
                Report(file, "sound is damaged part way: " + decoder->GetFailure());
        }
    }
}

void CDataFileCheck::CheckMovies()
{
    for (const std::string& file : FilesIn(kMovieFolder, ".ogg")) {
        if (!FirstVisit(file))
            continue;
        Brannok::MovieDecoder movie;
        std::string why;
        std::vector<uint32_t> picture;
        auto in = std::make_unique<std::ifstream>(CHeadlessGame::Resolve(file), std::ios::binary);
        // A movie passes once it opens and gives its first picture; the rest is not decoded.
        if (!movie.Open(std::move(in), why))
            Report(file, "movie cannot be played: " + why);
        else if (!movie.NextPicture(picture))
            Report(file, "movie has no picture");
    }
}

}  // namespace LevelCheck

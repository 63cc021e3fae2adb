/** @file CHeadlessGame.cpp Start-up of the headless engine with the game's resource script and string table. */
#include "CHeadlessGame.h"

#include "data/DataPath.h"

#include "Engine/CLog.h"
#include "Engine/EngineResources.h"
#include "Engine/EntityManager.h"
#include "Engine/MessageBox.h"
#include "Engine/Paths.h"
#include "ResourceManager.h"
#include "StringManager.h"
#include "hgeDesktop.h"

#include <cstdlib>
#include <filesystem>

namespace LevelCheck {

namespace fs = std::filesystem;

namespace {

// Data paths in the game's own backslash form; Resolve turns them into paths on this disk under
// the game folder that Start hands to Paths.
constexpr const char* kResourceScript = "data\\Resource\\main.res";
constexpr const char* kGameStrings = "data\\Text\\Strings.txt";

}  // namespace

CHeadlessGame::CHeadlessGame(const std::string& dataFolder)
{
    std::error_code error;
    // Made absolute and lexically normal, so "data" and "data/" name the same folder. A trailing
    // slash leaves no filename, so one more parent is taken first: "./game/data/" gives
    // "/cwd/game/data/", then "/cwd/game/data", and the game folder becomes "/cwd/game/".
    fs::path data = fs::absolute(fs::path(dataFolder), error).lexically_normal();
    if (!data.has_filename())
        data = data.parent_path();
    gameFolder = data.parent_path().string() + "/";
}

CHeadlessGame::~CHeadlessGame()
{
    // The engine goes before the HGE system it was started over is released; the temp save folder
    // is removed last, with errors ignored.
    engine.reset();
    if (system)
        system->Release();
    Brannok::SetMessageBoxHandler(nullptr);
    std::error_code ignored;
    if (!saveFolder.empty())
        fs::remove_all(saveFolder, ignored);
}

bool CHeadlessGame::Start(std::string& error)
{
    // No sound card or display is wanted; a caller may still choose its own drivers.
    hgeChooseQuietDrivers();
    // The last argument 0 keeps a value already in the environment, which is how a caller picks
    // its own drivers.
    setenv("ALSOFT_DRIVERS", "null", 0);

    // mkdtemp fills in the six X's in place, so the string must be writable; on success the
    // pattern holds the new folder's name.
    std::string pattern = (fs::temp_directory_path() / "levelcheck-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        error = "cannot make a temporary save folder";
        return false;
    }
    saveFolder = pattern + "/";
    // Folders and the empty message box handler are set before Startup, so any message box raised
    // during start-up is swallowed instead of shown.
    Brannok::Paths::SetGameFolder(gameFolder);
    Brannok::Paths::SetSaveRoots({saveFolder});
    Brannok::SetMessageBoxHandler([](const std::string&, const std::string&, Brannok::MessageIcon) {});

    system = hgeCreate(HGE_VERSION);
    // Headless mode and the base folder must be set before Startup reads the resource script.
    system->System_SetStateBool(HGE_HEADLESS, true);
    system->System_SetState(HGE_BASEFOLDER, gameFolder.c_str());
    engine = std::make_unique<Brannok::CEngine>();
    engine->saveFolder = saveFolder;
    engine->resourceScript = kResourceScript;
    if (!engine->Startup()) {
        error = "the engine did not start: the resource script or its start-up group (logos, loading screen, "
                "font Main) cannot be read";
        return false;
    }
    // The rows are only wanted in memory, where the checker reads them back.
    Brannok::GetLog().SetPath("");
    if (!engine->resources) {
        error = "no resource script";
        return false;
    }
    // Load only runs when a string manager exists, by short-circuit.
    if (!engine->strings || !engine->strings->Load(kGameStrings)) {
        error = std::string("the string table ") + kGameStrings + " cannot be read";
        return false;
    }
    return true;
}

bool CHeadlessGame::HasSprite(const std::string& name) const
{
    // An empty name, or a game not started or whose start failed, answers false without a lookup.
    return !name.empty() && engine && engine->resources && engine->resources->Find(ResType::Sprite, name);
}

bool CHeadlessGame::HasAnimation(const std::string& name) const
{
    return !name.empty() && engine && engine->resources && engine->resources->Find(ResType::Animation, name);
}

bool CHeadlessGame::HasText(const std::string& key) const
{
    return !key.empty() && engine && engine->strings && engine->strings->Lookup(key.c_str());
}

bool CHeadlessGame::HasResourceGroup(int group) const
{
    return engine && Brannok::EngineResources::HasGroup(engine->resources, group);
}

std::string CHeadlessGame::Resolve(const std::string& dataPath) { return TarnFramework::DataPath::Resolve(dataPath); }

std::string CHeadlessGame::Shown(const std::string& dataPath) const
{
    std::string resolved = Resolve(dataPath);
    // Strips the game folder only when it is a prefix: with "/g/", "/g/data/Level/a.xml" becomes
    // "data/Level/a.xml"; a path outside it is shown whole.
    if (resolved.compare(0, gameFolder.size(), gameFolder) == 0)
        return resolved.substr(gameFolder.size());
    return resolved;
}

bool CHeadlessGame::FileExists(const std::string& dataPath) const
{
    std::error_code error;
    // The error_code form makes an unreadable path give false instead of throwing.
    return !dataPath.empty() && fs::is_regular_file(Resolve(dataPath), error);
}

}  // namespace LevelCheck

/** @file CEngine.cpp Start-up in its fixed order, the frame, render and exit callbacks, and shut-down. */
#include "Engine/CEngine.h"

#include "Engine/AudioManager.h"
#include "Engine/CCountBase.h"
#include "Engine/CConsole.h"
#include "Engine/CLog.h"
#include "Engine/CFileReadException.h"
#include "Engine/CrashReporter.h"
#include "Engine/EngineResources.h"
#include "Engine/EntityManager.h"
#include "Engine/MessageBox.h"
#include "Engine/Paths.h"
#include "Engine/Script/EngineBindings.h"

#include "SaveFile.h"
#include "StringManager.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace Brannok {

unsigned char exitHandledByGame = 0;

namespace {

// HGE calls plain functions with no user data, so the static callbacks reach the engine through
// this pointer. The constructor sets it, and the destructor clears it only if it still points at
// that engine.
CEngine* instance = nullptr;

constexpr int kInitResourceGroup = 1;
constexpr const char* kAudioParameters = "global=false";
constexpr const char* kDefaultLanguageFile = "data\\Text\\English.txt";

}  // namespace

CEngine* CEngine::GetInstance() { return instance; }

CEngine::CEngine() { instance = this; }

// By default the frame callback returns false, which keeps HGE's loop running, and OnExit returns
// true, which lets the close go ahead.
bool CEngine::OnFrame(float) { return false; }
bool CEngine::OnRender() { return false; }
bool CEngine::OnGfxRestore() { return false; }
bool CEngine::OnFocusLost() { return false; }
bool CEngine::OnFocusGain() { return false; }
bool CEngine::OnExit() { return true; }

// The run log always gets text, and the system log gets systemText when it is given. For example,
// the destructor's EntityManager call puts "----HINT: EntityManager is destroyed (3)." in the
// system log and "EntityManager is destroyed: 3" in the run log.
void CEngine::Report(News kind, const std::string& text, const std::string& systemText)
{
    const std::string& plain = systemText.empty() ? text : systemText;
    // The prefixes are indexed by the News value, so their order must follow the enum's order of
    // Hint, Warning and Error.
    static const char* const kPrefixes[] = {"----HINT: ", "-WARNING: ", "ERORR: "};
    // The system log is written only while an HGE object exists.
    if (hge)
        hge->System_Log("%s%s", kPrefixes[static_cast<int>(kind)], plain.c_str());
    switch (kind) {
    case News::Hint: GetLog().Info(text); break;
    case News::Warning: GetLog().Warning(text); break;
    case News::Error: GetLog().Error(text); break;
    }
}

void CEngine::CopyDefault(const std::string& from, const std::string& name)
{
    const std::string target = saveFolder + name;
    struct stat info;
    // lstat does not follow links, so an existing file or link returns early. Any stat failure
    // other than ENOENT also returns early, which means a copy is made only when the target is
    // known to be missing.
    if (lstat(target.c_str(), &info) == 0 || errno != ENOENT)
        return;
    // The default lives with the game's files, wherever it was started from.
    std::vector<uint8_t> bytes;
    // If the default cannot be read, the function gives up silently. Only a failed write is
    // logged.
    if (!SaveFile::ReadAll(Paths::InGameFolder(from), bytes))
        return;
    if (!SaveFile::WriteAtomically(target, bytes))
        GetLog().Warning("Could not copy " + from + " to the save folder: " + std::strerror(errno));
}

bool CEngine::Startup()
{
    // The audio device is opened before the log has a path, so a missing sound card is reported
    // only through the message box.
    audio = new AudioManager();
    if (!audio->Open(kAudioParameters))
        ShowMessageBox("Sound Card not detected. The game will continue without audio.", "Warning",
                       MessageIcon::Warning);

    GetLog().SetPath(saveFolder + "Log.html");
    GetLog().OpenRun();
    GetLog().Info("Save folder: " + saveFolder + " Game folder: " + Paths::GameFolder());

    hge = hgeCreate(HGE_VERSION);
    hge->System_SetState(HGE_FRAMEFUNC, &CEngine::FrameFunc);
    hge->System_SetState(HGE_RENDERFUNC, &CEngine::RenderFunc);
    hge->System_SetState(HGE_GFXRESTOREFUNC, &CEngine::GfxRestoreFunc);
    hge->System_SetState(HGE_FOCUSLOSTFUNC, &CEngine::FocusLostFunc);
    hge->System_SetState(HGE_FOCUSGAINFUNC, &CEngine::FocusGainFunc);
    hge->System_SetState(HGE_EXITFUNC, &CEngine::ExitFunc);

    // The default ini must be in the save folder before HGE_INIFILE points there, because every
    // later Ini_Get call reads that copy.
    CopyDefault(iniFile, iniFile);
    const std::string iniPath = GetIniPath();
    const std::string logPath = saveFolder + logFile;
    hge->System_SetState(HGE_INIFILE, iniPath.c_str());
    hge->System_SetState(HGE_LOGFILE, logPath.c_str());

    hge->System_Log("Production name: %s ( version: %s )", title.c_str(), version.c_str());
    GetLog().Info("Production name: " + title + " " + "( version: " + version + " )");

    // No window icon: the numbered icon resource of the Windows build has no
    // counterpart here.
    hge->System_SetState(HGE_TITLE, title.c_str());
    hge->System_SetState(HGE_SCREENWIDTH, static_cast<int>(screenWidth));
    hge->System_SetState(HGE_SCREENHEIGHT, static_cast<int>(screenHeight));
    hge->System_SetState(HGE_WINDOWED, hge->Ini_GetInt("SYSTEM", "Windowed", 0) != 0);
    hge->System_SetState(HGE_HIDEMOUSE, hge->Ini_GetInt("SYSTEM", "SysCursor", 0) == 0);
    hge->System_SetState(HGE_FPS, static_cast<int>(fpsLimit));
    hge->System_SetState(HGE_SHOWSPLASH, false);
    // HGE's own sound stays off because sound is played through AudioManager.
    hge->System_SetState(HGE_USESOUND, false);

    if (!hge->System_Initiate()) {
        Report(News::Error, "Error HGE creating.");
        return false;
    }
    Report(News::Hint, "HGE is created.");

    Report(News::Hint, "AudioManager is created.");
    if (audio->HasDevice()) {
        audio->SetSoundVolume(hge->Ini_GetFloat("SYSTEM", "SoundVolume", 1.0f));
        audio->SetMusicVolume(hge->Ini_GetFloat("SYSTEM", "MusicVolume", 0.8f));
        Report(News::Hint, "Audio device is created.");
    } else {
        Report(News::Warning, "Audio device is NOT created.");
    }

    // A named pack that fails to attach is fatal. An empty packFile skips attaching.
    if (!packFile.empty() && !hge->Resource_AttachPack(packFile.c_str(), packPassword.c_str())) {
        Report(News::Error, "Error ResPack attaching.");
        return false;
    }

    // resources stays null when no script is named or when Create returns null, and both cases get
    // only a warning.
    if (!resourceScript.empty())
        resources = EngineResources::Create(resourceScript);
    if (resources) {
        Report(News::Hint, "ResourceManager is created. Resource file: " + resourceScript);
        if (EngineResources::HasGroup(resources, kInitResourceGroup) &&
            EngineResources::LoadGroup(resources, kInitResourceGroup)) {
            Report(News::Hint, "Init resource group is loaded.");
        } else {
            // Without it there is no logo, no button and no text: a game nobody could play.
            Report(News::Error, "Init resource group is NOT loaded.");
            ShowMessageBox("The game's pictures and fonts could not be read (" + resourceScript + ")." +
                               kCorruptFilesAdvice,
                           "Initialization fail.", MessageIcon::Error);
            return false;
        }
    } else {
        Report(News::Warning, "Resource file is not used.");
    }

    entities = new EntityManager();
    Report(News::Hint, "EntityManager is created.");

    strings = new StringManager();
    // The language number becomes a key in the LANGUAGES section. For example, Language=2 reads
    // key "2", and the English file is used if that key is absent.
    const int language = hge->Ini_GetInt("SYSTEM", "Language", 0);
    strings->Load(hge->Ini_GetString("LANGUAGES", std::to_string(language).c_str(), kDefaultLanguageFile));
    Report(News::Hint, "StringManager is created.");

    // The console comes last because its bindings get *this and reach the managers made above it.
    if (hge->Ini_GetInt("SYSTEM", "_CONSOLE", 0) != 0) {
        BindEngineFunctions(CConsole::Open(hge, saveFolder, screenWidth, screenHeight).Script(), *this);
        Report(News::Hint, "Console is created.");
    }
    return true;
}

void CEngine::Run()
{
    if (!hge)
        return;
    hge->Random_Seed(0);
    // Returns when the frame callback reports true.
    hge->System_Start();
}

// The live count is read only after the entity manager is deleted, so it shows objects still alive
// at that point. HGE goes last because Report still writes to its log, and Report is called before
// Release for the same reason.
CEngine::~CEngine()
{
    // Its bindings reach the managers below.
    CConsole::Close();
    // A failed start-up leaves later managers unmade: each step checks its own.
    if (strings) {
        delete strings;
        strings = nullptr;
        Report(News::Hint, "StringManager is destroyed.");
    }
    if (entities) {
        delete entities;
        entities = nullptr;
        const int left = CCountBase::GetLiveCount();
        Report(News::Hint, "EntityManager is destroyed: " + std::to_string(left),
               "EntityManager is destroyed (" + std::to_string(left) + ").");
    }
    if (audio) {
        delete audio;
        audio = nullptr;
        const int left = AudioManager::GetLiveTrackCount();
        Report(News::Hint, "AudioManager is destroyed: " + std::to_string(left),
               "AudioManager is destroyed (" + std::to_string(left) + ").");
    }
    if (resources) {
        EngineResources::Destroy(resources);
        resources = nullptr;
        Report(News::Hint, "ResourceManager is destroyed.");
    }
    if (hge) {
        hge->System_Shutdown();
        Report(News::Hint, "HGE is destroyed.");
        hge->Release();
        hge = nullptr;
    }
    if (instance == this)
        instance = nullptr;
}

bool CEngine::Frame()
{
    // timeScale slows or speeds entities, audio and OnFrame. A scale of 0 freezes them while the
    // console keeps moving.
    const float dt = hge->Timer_GetDelta() * timeScale;
    hge->Input_GetMousePos(&mouseX, &mouseY);
    // Before anything else reads the keyboard: while open the console keeps it. Its slide runs on
    // the real clock, whatever the game's time scale.
    if (CConsole* console = CConsole::Get())
        console->HandleInput(hge->Timer_GetDelta());
    if (entities)
        entities->Update(dt);
    if (audio)
        audio->Update(dt);
    OnFrame(dt);
    // A nonzero quit makes HGE leave its loop.
    return quit != 0;
}

void CEngine::RenderFrame()
{
    // If the scene cannot begin, the whole frame is skipped.
    if (!hge->Gfx_BeginScene())
        return;
    // The draw order is clear, entities, the game's OnRender, the console, then the cursor, so the
    // cursor stays above the console.
    hge->Gfx_Clear(clearColour);
    if (entities)
        entities->Render();
    OnRender();
    if (CConsole* console = CConsole::Get())
        console->Render();
    // The sprite cursor is drawn only when the system cursor is hidden (SysCursor is 0), the mouse
    // is over the window and cursorVisible is set.
    if (hge->System_GetState(HGE_HIDEMOUSE) && hge->Input_IsMouseOver() && cursorVisible)
        EngineResources::DrawSprite(resources, cursorSprite, mouseX, mouseY);  // no sprite: no cursor
    hge->Gfx_EndScene();
}

// With no engine, true is returned, which stops HGE's loop.
bool CEngine::FrameFunc() { return instance ? instance->Frame() : true; }

bool CEngine::RenderFunc()
{
    if (instance)
        instance->RenderFrame();
    return false;
}

bool CEngine::GfxRestoreFunc() { return instance ? instance->OnGfxRestore() : false; }
bool CEngine::FocusLostFunc() { return instance ? instance->OnFocusLost() : false; }
bool CEngine::FocusGainFunc() { return instance ? instance->OnFocusGain() : false; }

bool CEngine::ExitFunc()
{
    // While the flag is 0 or there is no engine, the close is allowed without asking OnExit.
    if (!exitHandledByGame || !instance)
        return true;
    return instance->OnExit();
}

void CEngine::InstallCrashReporter(const std::string& folder, const std::string& title)
{
    CrashReporter::Install(folder, title);
}

}  // namespace Brannok

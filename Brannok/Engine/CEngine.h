/** @file CEngine.h The engine's application object: start-up, the HGE callbacks, the managers and shut-down. */
#pragma once

#include "hge.h"

#include <cstdint>
#include <string>

class ResourceManager;
class StringManager;

namespace Brannok {

class AudioManager;
class EntityManager;

// While 0 a close request ends the program without asking the application.
extern unsigned char exitHandledByGame;

class CEngine {
public:
    CEngine();

    // Slots 0-5, in this order.
    virtual bool OnFrame(float dt);
    virtual bool OnRender();
    virtual bool OnGfxRestore();
    virtual bool OnFocusLost();
    virtual bool OnFocusGain();
    virtual bool OnExit();

    virtual ~CEngine();
    CEngine(const CEngine&) = delete;
    CEngine& operator=(const CEngine&) = delete;

    // False when the system layer or the resource pack could not be started.
    bool Startup();
    void Run();

    std::string GetIniPath() const { return saveFolder + iniFile; }

    // The one engine of the process; null before it is built and after it is gone.
    static CEngine* GetInstance();

    // Start-up helpers for the game's application object.
    static bool CheckDisplay(int width, int height);
    static std::string FindSaveFolder(const std::string& subPath, const std::string& fallback);
    static bool IsFolderWritable(const std::string& folder);
    // Why the last FindSaveFolder did not take its first candidate, for the player;
    // empty when it did.
    static const std::string& SaveFolderNotice();
    static void InstallCrashReporter(const std::string& folder, const std::string& title);

    uint32_t iconId = 0;
    std::string iniFile = "app.ini";
    std::string logFile = "app.log";
    std::string resourceScript;
    std::string packFile;
    std::string packPassword;
    std::string cursorSprite = "Cursor";
    std::string title = "Vorn Application";
    std::string version;
    std::string saveFolder;  // ends with '/'
    unsigned char quit = 0;
    unsigned char cursorVisible = 1;
    HGE* hge = nullptr;
    float fpsLimit = 300;
    float screenWidth = 800, screenHeight = 600;
    float mouseX = 0, mouseY = 0;
    float timeScale = 1.0f;
    uint32_t clearColour = 0xFF000000;
    ResourceManager* resources = nullptr;
    EntityManager* entities = nullptr;
    AudioManager* audio = nullptr;
    StringManager* strings = nullptr;

protected:
    // Copies a default from the game folder into the save folder unless the player
    // already has the file there (a link in its place counts as having it).
    void CopyDefault(const std::string& from, const std::string& name);

private:
    static bool FrameFunc();
    static bool RenderFunc();
    static bool GfxRestoreFunc();
    static bool FocusLostFunc();
    static bool FocusGainFunc();
    static bool ExitFunc();

    bool Frame();
    void RenderFrame();
    enum class News { Hint, Warning, Error };
    // The same news to both logs; the system log's wording may differ.
    void Report(News kind, const std::string& text, const std::string& systemText = {});
};

}  // namespace Brannok

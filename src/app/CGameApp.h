/** @file CGameApp.h The game's application object: identity, start-up of the game's data, window mode and the final save. */
#pragma once

#include "Engine/CEngine.h"
#include "Engine/CQuestionListener.h"
#include "Engine/EntityHandle.h"

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Brannok {
class CEntity;
}

namespace TarnFramework {

class CGameManager;
class CPlayControl;

class CGameApp : public Brannok::CEngine, public Brannok::CQuestionListener {
public:
    static constexpr int kWidth = 800, kHeight = 600;
    static constexpr const char* kSaveSubPath = "Vorn\\Zir3\\";
    static constexpr const char* kTitle = "Marelune 3";
    static constexpr const char* kVersion = "1.0";
    static constexpr float kHintLayer = 50;
    static constexpr float kHintSeconds = 5;
    static constexpr float kExitLayer = 1024;

    CGameApp();
    ~CGameApp() override;

    bool OnFrame(float dt) override;
    bool OnRender() override;
    bool OnFocusLost() override;
    bool OnFocusGain() override;
    bool OnExit() override;
    void OnAnswer(const std::string& key, bool yes) override;

    bool Init();
    void Shutdown();

    void ShowHint(const std::string& key);
    void SetFullscreen(bool full);
    void CheckWindowFits();
    void ApplyVolumes();

    // Language numbers of the LANGUAGES section, in order: the player's settings, the shipped ones filling gaps.
    std::vector<int> Languages() const;
    // Shows the game in that language from the next frame on; false, with nothing changed, when
    // its table cannot be read. The settings are not written.
    bool SetLanguage(int index);
    int CurrentLanguage() const { return language; }
    // HGE's may-toggle callback.
    static bool MayToggleWindowMode();

    // The running application; null outside its life.
    static CGameApp* Get();

    CGameManager* gameManager = nullptr;
    int desktopWidth = 0, desktopHeight = 0;
    unsigned char switchingMode = 0;
    unsigned char windowTooBig = 0;
    // Empty once the hint window is freed, or when it starts closing.
    Brannok::Handle<Brannok::CEntity> openHint;

protected:
    // The desktop the window lives on; 0 x 0 when it cannot be known. Tests stand in for it.
    virtual std::pair<int, int> QueryDesktopSize();
    // Tests hand in a manager of their own; the game uses the process-wide one.
    void UseGameManager(CGameManager* manager) { chosenManager = manager; }

private:
    bool IsPortrait() const { return desktopWidth < desktopHeight; }
    CPlayControl* PlayControl() const;
    void StoreUnfinishedLevel();
    void RegisterMusic();
    void RegisterSounds();
    void LoadGameData();
    void RegisterLevelKinds();
    void OpenFirstScreen();
    void ReadLanguages();
    void LoadLanguage();
    // Starts decoding what the loading screen will load, while the logos show.
    void DecodeLoadingGroups();
    // What can wait until the first logo is on screen.
    void AfterFirstPicture();
    // Once at start, when the saves cannot go where they normally do.
    void TellWhereSavesGo();
    // A missing or unreadable picture leaves the desktop's default icon.
    void ApplyWindowIcon(const std::string& file);

    CGameManager* chosenManager = nullptr;
    int language = 0;
    std::map<int, std::string> languageFiles;
    HGE* heldSystem = nullptr;
    // The desktop size a too-small warning was last shown for: each size warns once.
    std::pair<int, int> warnedDesktop{-1, -1};
    int framesRun = 0;
    size_t soundsRegistered = 0;
};

}  // namespace TarnFramework

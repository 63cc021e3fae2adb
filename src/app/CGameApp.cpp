/** @file CGameApp.cpp Construction, Init in its order, the overlay, focus, window mode, the close request and Shutdown. */
#include "app/CGameApp.h"

#include "app/CPlayControl.h"
#include "app/ConsoleBindings.h"
#include "bricks/CBricksScreen.h"
#include "lines/CLinesScreen.h"
#include "data/Windows1252.h"
#include "hidden/CHiddenScreen.h"
#include "minigames/CMinigameScreen.h"
#include "manager/CGameManager.h"
#include "maps/MapLinks.h"
#include "match3/CReplaceField.h"
#include "match3/level/CMatch3Screen.h"
#include "menus/CDistrLogoScreen.h"
#include "menus/CLoadScreen.h"
#include "menus/CQuestionScreen.h"
#include "menus/MenuLinks.h"
#include "menus/MenuScreens.h"
#include "menus/PlayLinks.h"

#include "Engine/AudioManager.h"
#include "Engine/CConsole.h"
#include "Engine/CFileReadException.h"
#include "Engine/CLog.h"
#include "Engine/CScreenEntity.h"
#include "Engine/EntityManager.h"
#include "Engine/MessageBox.h"
#include "Engine/Paths.h"

#include "ResourceManager.h"
#include "StringManager.h"
#include "hgeFont.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>

namespace TarnFramework {

namespace {

constexpr uint32_t kIconId = 101;
constexpr const char* kResourceScript = "data\\Resource\\main.res";
constexpr const char* kGameStrings = "data\\Text\\Strings.txt";
constexpr const char* kDefaultSettings = "data\\app.ini";
constexpr const char* kLanguages = "LANGUAGES";
constexpr int kMaxLanguages = 32;
constexpr const char* kWindowIcon = "data\\Images\\Icon\\marelune3.png";
// Where the data check stands in the game's sources: the player's log names it.
constexpr const char* kDataCheckPlace = ".\\src\\GameApp(134)";

struct NamedFile {
    const char* name;
    const char* file;
};

constexpr NamedFile kMusic[] = {
    {"Track01", "data\\music\\track01.ogg"}, {"Track02", "data\\music\\track02.ogg"},
    {"Track03", "data\\music\\track03.ogg"}, {"Relax", "data\\music\\track04.ogg"},
    {"Intro", "data\\Music\\intro.ogg"},
};

// Sound names and the stems of their files in data\sound\.
constexpr NamedFile kSounds[] = {
    {"BtnOver", "button_over"}, {"BtnPress", "button_press"}, {"LifeLost", "life_lost"},
    {"LvlCompl", "level_complete"}, {"ScoreCnt", "score_counter"}, {"LockOpen", "lock_open"},
    {"StoneDes", "stone_dead"}, {"ItemSlct", "item_select"}, {"ItemMism", "item_mismatch"},
    {"ItemDes", "item_dead"}, {"MagicAct", "magic_activate"}, {"MagicUse", "magic_use"},
    {"MagicFill", "magic_fill"}, {"ToolUse", "tool_use"}, {"ToolFind", "tool_find"},
    {"ToolInpos", "tool_inposition"}, {"FldOpen", "field_open"}, {"FldClose", "field_close"},
    {"ChestOpn", "chest_open"}, {"ArtFind", "artefact_find"}, {"ArtInpos", "artefact_inposition"},
    {"LifFind", "life_find"}, {"LifInpos", "life_inposition"}, {"JwlFind", "jewel_find"},
    {"JwlFind2", "jewel_find"}, {"JwlInpos", "jewel_inposition"}, {"FshFind", "fish_find"},
    {"CrabWlk", "crab_walk"}, {"CrabSth", "crab_scratch"}, {"CrabVc1", "crab_voice_1"},
    {"CrabVc2", "crab_voice_2"}, {"CrabVc3", "crab_voice_3"}, {"CrabBlnk", "crab_blink"},
    {"CrabLook", "crab_look"}, {"CrabDance", "crab_dance"}, {"CrabTongue", "crab_tongue"},
    {"CrabTongue2", "crab_tongue2"}, {"CrabGymnastic", "crab_gymnastic"}, {"Crab2Wry", "crab2_wry"},
    {"Crab2Laugh", "crab2_laugh"}, {"Crab2Sombrero", "crab2_sombrero"}, {"Crab2Dance", "crab2_dance"},
    {"Crab2Tongue", "crab2_tongue"}, {"Crab2Gymnastic", "crab2_gymnastic"}, {"Crab2Blow", "crab2_blow"},
    {"Crab2Look", "crab2_look"}, {"Blink", "blink"}, {"GMFireworks", "gm_fireworks"}, {"GMGo", "gm_go"},
    {"Crystal_1", "crystal_1"}, {"Crystal_2", "crystal_2"}, {"Crystal_3", "crystal_3"},
    {"Crystal_4", "crystal_4"}, {"Crystal_5", "crystal_5"}, {"CrystalGood", "crystal_good"},
    {"CrystalWrong", "crystal_wrong"}, {"HintPress", "hint_press"}, {"CirclesRotate", "circles_rotate"},
    {"CirclesColorSwap", "circles_color_swap"}, {"CirclesShine", "circles_shine"},
    {"PictureLight", "picture_light"}, {"PictureSelect", "picture_select"}, {"PictureSwap", "picture_swap"},
    {"PlanetsDrag", "planets_drag"}, {"PlanetsReset", "planets_reset"},
};

// The string tables are in the fonts' code page; message boxes speak UTF-8.
std::string ToUtf8(const char* text)
{
    std::string out;
    for (const char* p = text; p && *p; ++p) {
        const int code = Windows1252::ToUnicode(static_cast<unsigned char>(*p));
        if (code < 0) {
            out += '?';
        } else if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

}  // namespace

// Finds the save folder before anything else, so the crash reporter installed here is handed that
// folder and the title.
CGameApp::CGameApp()
{
    screenWidth = kWidth;
    screenHeight = kHeight;
    quit = 0;
    iconId = kIconId;
    saveFolder = FindSaveFolder(kSaveSubPath, Brannok::Paths::FallbackSaveRoot());
    title = kTitle;
    version = kVersion;
    resourceScript = kResourceScript;
    InstallCrashReporter(saveFolder, title);
    // Held until the engine is gone, so the game folder stays the system layer's base.
    heldSystem = hgeCreate(HGE_VERSION);
    // The base folder is set here, before Init runs Startup.
    heldSystem->System_SetState(HGE_BASEFOLDER, Brannok::Paths::GameFolder().c_str());
}

CGameApp::~CGameApp()
{
    // Gives back the system reference taken in the constructor.
    if (heldSystem)
        heldSystem->Release();
}

// Null when there is no engine instance or it is not a CGameApp.
CGameApp* CGameApp::Get() { return dynamic_cast<CGameApp*>(CEngine::GetInstance()); }

// Returns false only when Startup fails; a data-read failure inside LoadGameData leaves by
// exception instead. The steps after Startup run in an order whose dependencies are noted below.
bool CGameApp::Init()
{
    // The default settings are put in place before Startup, and the desktop size is known before
    // CheckWindowFits needs it.
    CopyDefault("data\\app.ini", "app.ini");
    const auto desktop = QueryDesktopSize();
    desktopWidth = desktop.first;
    desktopHeight = desktop.second;
    if (!Startup())
        return false;
    TellWhereSavesGo();
    // Languages are read before one is loaded, and the strings are loaded before CheckWindowFits,
    // whose warning box looks its texts up in them.
    ReadLanguages();
    LoadLanguage();
    CheckWindowFits();
    CopyDefault("data\\scores.hsc", "scores.hsc");
    // The readers of stored levels must be known before the profiles are read, or every player
    // with a level in progress would be taken for damaged.
    RegisterLevelKinds();
    LoadGameData();
    RegisterMusic();
    OpenFirstScreen();
    // Console functions are bound after LoadGameData has set the game manager, because
    // BindGameFunctions binds nothing without one; the autoexec then runs with them available.
    if (Brannok::CConsole* console = Brannok::CConsole::Get()) {
        BindGameFunctions(console->Script(), *this);
        console->RunAutoexec();
    }
    // With HGE_DONTSUSPEND off the engine may suspend; HGE_MAYTOGGLEFUNC lets MayToggleWindowMode
    // refuse a window-mode toggle.
    hge->System_SetState(HGE_DONTSUSPEND, false);
    hge->System_SetState(HGE_MAYTOGGLEFUNC, &CGameApp::MayToggleWindowMode);
    Brannok::exitHandledByGame = 0;
    return true;
}

// Reads the shipped defaults first and the player's file second, so a key present in both ends up
// with the player's value; a number missing from both gets no entry.
void CGameApp::ReadLanguages()
{
    // The player's settings win; a number they lack (written by an older version) comes from the defaults.
    const char* inUse = hge->System_GetState(HGE_INIFILE);
    const std::string own = inUse ? inUse : "";
    // The player's file comes last in the loop, so HGE_INIFILE is left pointing at it for every
    // later Ini_ call, such as LoadLanguage's.
    for (const std::string& settings : {Brannok::Paths::InGameFolder(kDefaultSettings), own}) {
        hge->System_SetState(HGE_INIFILE, settings.c_str());
        for (int i = 0; i < kMaxLanguages; ++i) {
            const std::string file = hge->Ini_GetString(kLanguages, std::to_string(i).c_str(), "");
            // An empty value means the key is missing; it never erases a file the defaults
            // supplied.
            if (!file.empty())
                languageFiles[i] = file;
        }
    }
}

// std::map keeps its keys sorted, so the numbers come out ascending, e.g. 0, 2, 5 for three
// languages.
std::vector<int> CGameApp::Languages() const
{
    std::vector<int> found;
    for (const auto& [index, file] : languageFiles)
        found.push_back(index);
    return found;
}

// Refuses when no string table object exists or the number has no file in LANGUAGES.
bool CGameApp::SetLanguage(int index)
{
    const auto wanted = languageFiles.find(index);
    if (!strings || wanted == languageFiles.end())
        return false;
    // Found before loading: after a failed Load the table is reloaded from the language still in
    // use, or from the default strings when that language has no entry.
    const auto current = languageFiles.find(language);
    if (!strings->Load(wanted->second.c_str())) {
        Brannok::GetLog().Warning("The string table of language " + std::to_string(index) +
                                  " cannot be read: " + wanted->second);
        strings->Load(current != languageFiles.end() ? current->second.c_str() : kGameStrings);
        return false;
    }
    language = index;
    return true;
}

void CGameApp::LoadLanguage()
{
    // The chosen language comes from the player's settings, 0 when none is stored.
    language = hge->Ini_GetInt("SYSTEM", "Language", 0);
    // A language whose table is gone still leaves a game that speaks.
    if (!SetLanguage(language)) {
        language = 0;
        // The game still runs and shows the keys in place of its words; whoever reads the log must see why.
        if (!strings->Load(kGameStrings))
            Brannok::GetLog().Error(std::string("The string table cannot be read: ") + kGameStrings);
    }
}

void CGameApp::TellWhereSavesGo()
{
    const std::string& notice = SaveFolderNotice();
    // An empty notice means the saves go to their usual folder and nothing is shown.
    if (notice.empty())
        return;
    Brannok::GetLog().Warning(notice);
    Brannok::ShowMessageBox(notice, "Save folder", Brannok::MessageIcon::Warning);
}

// Each level kind tells the level-file reader which element it answers to; the play flow learns its windows.
void CGameApp::RegisterLevelKinds()
{
    RegisterMatch3Mode();
    RegisterMatch3Fields();
    RegisterHiddenMode();
    RegisterPlayLinks();
    RegisterMapScreens();
    RegisterBricksMode();
    RegisterLinesMode();
    RegisterMinigameMode();
}

void CGameApp::LoadGameData()
{
    // A manager handed in through UseGameManager wins over the process-wide one; every screen
    // entity then shares it.
    gameManager = chosenManager ? chosenManager : &GetGameManager();
    Brannok::CScreenEntity::SetSharedGameManager(gameManager);
    try {
        gameManager->LoadGlobalData();
    } catch (const Brannok::CFileReadException& e) {
        // The reader's own row says which file; the player is told what helps.
        Brannok::GetLog().Debug(e.what());
        // The rethrown exception carries only kDataCheckPlace; the original message reaches the
        // log at debug level just before.
        throw Brannok::CFileReadException(kDataCheckPlace);
    }
    gameManager->SetSaveFolder(saveFolder);
    // A failed profile read does not stop start-up; the flag records it.
    if (!gameManager->LoadAllPlayers())
        gameManager->profileProblem = true;
    gameManager->LoadScores();
    gameManager->ReadDisplayFlags();
    // From here OnExit ends the game at once instead of asking.
    gameManager->quitWithoutAsking = 1;
}

void CGameApp::RegisterMusic()
{
    for (const NamedFile& music : kMusic)
        audio->AddMusic(music.name, music.file, 1.0f);
}

// The menu plays the first effect. Opening some sixty files before the first logo would delay it, and
// in one frame would stall the logo's fade: a few per frame from the second frame on, in their order.
void CGameApp::RegisterSounds()
{
    // Eight per call: with 20 entries the first call registers 0 to 7, the next 8 to 15, the third
    // 16 to 19, and every later call none, because end then equals soundsRegistered.
    constexpr size_t kPerFrame = 8;
    const size_t end = std::min(std::size(kSounds), soundsRegistered + kPerFrame);
    for (; soundsRegistered < end; ++soundsRegistered) {
        const NamedFile& sound = kSounds[soundsRegistered];
        // Each name maps to data\sound\<stem>.ogg at full volume; two names may share one stem.
        audio->AddSound(sound.name, std::string("data\\sound\\") + sound.file + ".ogg", 1.0f);
    }
}

void CGameApp::OpenFirstScreen()
{
    OpenScreen(new CDistrLogoScreen("Distr1LogoScreen", "FirstDistrLogo", true), 1, kStartAlpha);
}

void CGameApp::DecodeLoadingGroups()
{
    // Does nothing before the resource manager exists; otherwise starts decoding kGroupSteps
    // consecutive groups from kFirstGroup.
    if (!resources)
        return;
    for (int step = 0; step < CLoadScreen::kGroupSteps; ++step)
        resources->DecodeAhead(CLoadScreen::kFirstGroup + step);
}

void CGameApp::AfterFirstPicture()
{
    ApplyWindowIcon(kWindowIcon);
    DecodeLoadingGroups();
}

bool CGameApp::OnFrame(float)
{
    // From the frame after the first logo's: reading these files must not hold back the first picture.
    if (framesRun < 2 && ++framesRun == 2)
        AfterFirstPicture();
    // framesRun counts to 2 and stops: the first frame raises it to 1, the second to 2 and runs
    // AfterFirstPicture once; from then on RegisterSounds runs each frame, that second one
    // included.
    if (framesRun == 2)
        RegisterSounds();
    return false;
}

bool CGameApp::OnRender()
{
    // Nothing is drawn until the manager, resources and entities all exist.
    if (!gameManager || !resources || !entities)
        return false;
    // Asked for only when an overlay shows: the font's group is not loaded before the loading screen.
    hgeFont* small = gameManager->showInfo || gameManager->showFps ? resources->GetFont("Small") : nullptr;
    // Entity counts go in the lower left above the frame rate; each overlay is skipped when its
    // font is missing.
    if (gameManager->showInfo && small) {
        small->DrawFormatted(10, 540, HGETEXT_LEFT, "Entities  = %d", static_cast<int>(entities->GetEntities().size()));
        small->DrawFormatted(10, 560, HGETEXT_LEFT, "REntities = %d",
                             static_cast<int>(entities->GetRenderList().size()));
    }
    // The cursor position uses the Main font, fetched only while this overlay is on.
    if (gameManager->showCursorPos) {
        if (hgeFont* mainFont = resources->GetFont("Main"))
            mainFont->DrawFormatted(10, 30, HGETEXT_LEFT, "(X; Y) = (%.0f; %.0f)", mouseX, mouseY);
    }
    if (gameManager->showFps && small)
        small->DrawFormatted(10, 580, HGETEXT_LEFT, "FPS = %d", hge->Timer_GetFPS());
    return false;
}

CPlayControl* CGameApp::PlayControl() const
{
    // Null without a manager or a play screen, or when the play screen is not a CPlayControl.
    return gameManager ? dynamic_cast<CPlayControl*>(gameManager->GetPlayScreen()) : nullptr;
}

bool CGameApp::OnFocusLost()
{
    // The level is paused before the volumes are reapplied from the settings.
    if (CPlayControl* play = PlayControl())
        play->PauseForFocusLoss();
    ApplyVolumes();
    return false;
}

bool CGameApp::OnFocusGain()
{
    if (CPlayControl* play = PlayControl())
        play->ResumeAfterFocusGain();
    ApplyVolumes();
    // The desktop is measured again on return and the fit rechecked, since its size may have
    // changed while the window was away.
    const auto desktop = QueryDesktopSize();
    desktopWidth = desktop.first;
    desktopHeight = desktop.second;
    CheckWindowFits();
    return false;
}

void CGameApp::ApplyVolumes()
{
    // Both volumes are read from the SYSTEM section each time: 1.0 for sounds and 0.8 for music
    // when unset.
    if (!audio || !hge)
        return;
    audio->SetSoundVolume(hge->Ini_GetFloat("SYSTEM", "SoundVolume", 1.0f));
    audio->SetMusicVolume(hge->Ini_GetFloat("SYSTEM", "MusicVolume", 0.8f));
}

void CGameApp::CheckWindowFits()
{
    // Does nothing while a switch it started is under way, which keeps it from nesting.
    if (switchingMode || !hge)
        return;
    // An unknown desktop is taken to fit.
    const bool known = desktopWidth > 0 && desktopHeight > 0;
    // Too big means the window reaches a desktop edge: 800 x 600 on an 800 x 600 desktop is too
    // big, on 1024 x 768 it fits. The flag is updated in either mode, so SetFullscreen and
    // MayToggleWindowMode can later refuse windowed mode.
    windowTooBig = known && (kWidth >= desktopWidth || kHeight >= desktopHeight) ? 1 : 0;
    // Full screen is impossible on an upright desktop; forcing it would only warn forever.
    if (!windowTooBig || !hge->System_GetState(HGE_WINDOWED) || IsPortrait())
        return;
    switchingMode = 1;
    // warnedDesktop starts at -1 x -1, so the first too-small desktop always warns; the same size
    // again switches silently.
    if (warnedDesktop != std::make_pair(desktopWidth, desktopHeight)) {
        warnedDesktop = {desktopWidth, desktopHeight};
        // Without a string table ToUtf8 turns the null texts into empty strings.
        const char* text = strings ? strings->Lookup("FORCING_FULLSCREEN") : nullptr;
        const char* caption = strings ? strings->Lookup("WARNING") : nullptr;
        Brannok::ShowMessageBox(ToUtf8(text), ToUtf8(caption), Brannok::MessageIcon::Warning);
    }
    // switchingMode stays set during the switch and is cleared afterwards.
    SetFullscreen(true);
    switchingMode = 0;
}

void CGameApp::SetFullscreen(bool full)
{
    // HGE_WINDOWED equal to !full means the mode is already right, e.g. full true while not
    // windowed; refusals below show a hint and leave the mode as it is.
    if (!hge || hge->System_GetState(HGE_WINDOWED) == !full)
        return;
    if (full && IsPortrait()) {
        ShowHint("CANNOT_SWITCH_FULLSCREEN");
        return;
    }
    if (!full && windowTooBig) {
        ShowHint("CANNOT_SWITCH_WINDOWED");
        return;
    }
    hge->System_SetState(HGE_WINDOWED, !full);
}

bool CGameApp::MayToggleWindowMode()
{
    // Allows the toggle when no application or engine is around; the direction is judged from the
    // current mode, the reverse of the one being entered.
    CGameApp* app = Get();
    if (!app || !app->hge)
        return true;
    const bool windowed = app->hge->System_GetState(HGE_WINDOWED);
    if (!windowed && app->windowTooBig) {
        app->ShowHint("CANNOT_SWITCH_WINDOWED");
        return false;
    }
    if (windowed && app->IsPortrait()) {
        app->ShowHint("CANNOT_SWITCH_FULLSCREEN");
        return false;
    }
    return true;
}

void CGameApp::ShowHint(const std::string& key)
{
    // Only one hint at a time: a later key is dropped while openHint still holds one.
    if (openHint)
        return;
    openHint = MenuLinks::OpenHint(key, kHintLayer, kHintSeconds);
}

void CGameApp::StoreUnfinishedLevel()
{
    CPlayControl* play = PlayControl();
    if (!play)
        return;
    // A finished level is settled and an unfinished one kept for Continue.
    if (play->IsLevelFinished())
        play->SettleFinishedLevel();
    else
        play->StoreForContinue();
}

bool CGameApp::OnExit()
{
    // Without a manager, or once asking is off, it sets quit and keeps the level only on the first
    // call; otherwise it opens one exit question unless one is open or there are no entities. It
    // always returns false.
    if (!gameManager || gameManager->quitWithoutAsking) {
        if (!quit)
            StoreUnfinishedLevel();
        quit = 1;
        return false;
    }
    if (gameManager->questionOpen || !entities)
        return false;
    auto* question = new CQuestionScreen("Q_EXIT", "Q_EXIT", this, true);
    question->SetLayer(kExitLayer);
    entities->AddEntity(question);
    // The flag keeps a second close request from adding a second question.
    gameManager->questionOpen = 1;
    return false;
}

void CGameApp::OnAnswer(const std::string& key, bool yes)
{
    if (key != "Q_EXIT")
        return;
    // The flag clears on either answer, so a later close request can ask again.
    if (gameManager)
        gameManager->questionOpen = 0;
    if (yes) {
        StoreUnfinishedLevel();
        quit = 1;
    }
}

void CGameApp::Shutdown()
{
    // The window mode is stored first, so the next start uses it; OnExit then keeps any level in
    // play, and profiles and scores are written last.
    if (hge)
        hge->Ini_SetInt("SYSTEM", "Windowed", hge->System_GetState(HGE_WINDOWED) ? 1 : 0);
    OnExit();
    if (!gameManager)
        return;
    gameManager->SaveAllPlayers();
    gameManager->SaveScores();
}

}  // namespace TarnFramework

/** @file CPlayScreen.cpp Loading and restoring levels, the step timers, titles, pause, and what follows each end of a level. */
#include "play/CPlayScreen.h"

#include "data/CLevelParser.h"
#include "dialogs/CPauseScreen.h"
#include "entities/CTitleEntity.h"
#include "effectors/CMortalEffector.h"
#include "fields/CArtefactEntity.h"
#include "fields/CFieldScreen.h"
#include "hud/CManagePanel.h"
#include "hud/CSkipButton.h"
#include "manager/CGameManager.h"
#include "play/CPlayBGScreen.h"
#include "play/CTheGameScreen.h"
#include "play/PlayHelpers.h"
#include "profiles/SFieldRecord.h"

#include "Engine/CEngine.h"
#include "Engine/CFileReadException.h"
#include "Engine/CLog.h"
#include "Engine/Effectors/CAnimationEffector.h"
#include "Engine/Effectors/CTimer.h"
#include "Engine/EntityManager.h"

#include <cstdio>
#include <map>

namespace TarnFramework {

namespace {

// The map is built on first use, so openers registered during other files' static setup still find
// it ready.
std::map<std::string, CPlayScreen::ScreenOpener>& Openers()
{
    static std::map<std::string, CPlayScreen::ScreenOpener> openers;
    return openers;
}

// Factories are keyed by field kind, the same kind StoreFieldInProgress records.
std::map<int, CPlayScreen::RestoreFactory>& RestoreFactories()
{
    static std::map<int, CPlayScreen::RestoreFactory> factories;
    return factories;
}

// Returns whatever was registered before. An empty value removes the entry instead of storing it.
template <class Map, class Key, class Value>
Value Replace(Map& map, const Key& key, Value value)
{
    // operator[] inserts an empty entry for an absent key, so previous comes back empty, and the
    // erase below removes that entry again.
    Value previous = std::move(map[key]);
    if (value)
        map[key] = std::move(value);
    else
        map.erase(key);
    return previous;
}

// May be null; every caller checks.
std::shared_ptr<SPlayerInfo> Player() { return GetGameManager().GetCurrentPlayer(); }

// One row for a level stored and the same row when it comes back, so a support log shows what was kept.
std::string DescribeKept(CFieldScreen& field)
{
    CGameManager& manager = GetGameManager();
    auto level = manager.GetCurrentLevel();
    // snprintf cuts the row at 159 characters.
    char text[160];
    std::snprintf(text, sizeof text, "field of kind %d, level %d, time used %.1f of %.1f s, score %d, lives %d",
                  field.GetKind(), level ? level->number : 0, static_cast<double>(field.GetTimeUsed()),
                  static_cast<double>(field.GetTimeLimit()), manager.GetTempData().score,
                  manager.GetTempData().lives);
    return text;
}

}  // namespace

// Passing an empty opener unregisters the name.
CPlayScreen::ScreenOpener CPlayScreen::SetScreenOpener(const std::string& screenName, ScreenOpener opener)
{
    return Replace(Openers(), screenName, std::move(opener));
}

CPlayScreen::RestoreFactory CPlayScreen::SetRestoreFactory(int kind, RestoreFactory factory)
{
    return Replace(RestoreFactories(), kind, std::move(factory));
}

// An empty file means the campaign's current level; a named file is a particular level.
CPlayScreen::CPlayScreen(const std::string& file)
    : CScreenEntity("PlayScreen", nullptr), levelFile(file), particular(!file.empty())
{
    GetGameManager().SetPlayScreen(this);
    background = PlayHelpers::Adopt(new CPlayBGScreen());
    if (background)
        GetGameManager().PopulateAquarium(background.Get());
    try {
        // Only the campaign tries the stored level. A particular file always loads afresh.
        if (particular || !RestoreStoredLevel()) {
            LoadOrThrow(particular ? levelFile : CurrentLevelFile());
            FreshLevelStarted();
        }
    } catch (...) {
        // No destructor runs after a constructor throws: whatever this screen registered or
        // made must go now, or the game manager keeps a pointer to freed memory.
        Abandon();
        throw;
    }
    // The intro runs after a restore too, and starts the field at its second event.
    StartStepTimer(kIntro, kIntroFirst, kIntroSecond);
    // A record stored from now on belongs to this attempt and may be restored.
    if (auto player = Player())
        player->recordStale = 0;
}

void CPlayScreen::AddFishToAquarium(int kind)
{
    if (background)
        GetGameManager().CreateFish(background.Get(), kind);
}

// Abandon undoes the constructor's registration and its background, then kills the screen itself.
void CPlayScreen::Abandon()
{
    // The manager is cleared only if it still points at this screen.
    if (GetGameManager().GetPlayScreen() == this)
        GetGameManager().SetPlayScreen(nullptr);
    if (background)
        background->Kill();
    background = nullptr;
    levelScreen = nullptr;
    Kill();
}

// Only file-read errors become a null result. Any other exception still propagates to the caller.
CPlayScreen* CPlayScreen::TryCreate(const std::string& file)
{
    try {
        return new CPlayScreen(file);
    } catch (const Brannok::CFileReadException& e) {
        Brannok::GetLog().Error(std::string("The level cannot be played: ") + e.what());
        return nullptr;
    }
}

CPlayScreen::~CPlayScreen()
{
    if (GetGameManager().GetPlayScreen() == this)
        GetGameManager().SetPlayScreen(nullptr);
}

std::string CPlayScreen::CurrentLevelFile() const
{
    auto level = GetGameManager().GetCurrentLevel();
    // Thrown so the constructor's cleanup and TryCreate handle a missing level like an unreadable
    // one.
    if (!level)
        throw Brannok::CFileReadException("No current level to play");
    return level->file;
}

bool CPlayScreen::LoadLevel(const std::string& file)
{
    if (auto player = Player(); player && background)
        background->SetBackground(player->background);
    // Cleared first, so a parse that builds no level screen is caught below instead of keeping the
    // old one.
    levelScreen = nullptr;
    CLevelParser parser(this);
    const bool parsed = parser.Parse(file);
    if (parsed && !levelScreen)
        Brannok::GetLog().Error("Level file " + file + " built no level screen (mode \"" + parser.GetMode() + "\")");
    // A row per level lets a support request tell where the player was.
    if (parsed && levelScreen)
        Brannok::GetLog().Info("Level started: " + file);
    return parsed && levelScreen;
}

void CPlayScreen::LoadOrThrow(const std::string& file)
{
    if (!LoadLevel(file))
        throw Brannok::CFileReadException("Can't load level file " + file);
}

bool CPlayScreen::RestoreStoredLevel()
{
    auto player = Player();
    // Restoring needs a stored kind, a record, and a record that is not marked stale.
    if (!player || player->fieldKind == 0 || player->recordStale != 0 || !player->fieldRecord)
        return false;
    auto found = RestoreFactories().find(player->fieldKind);
    if (found == RestoreFactories().end() || !found->second) {
        Brannok::GetLog().Warning("No level screen can restore a field of kind " + std::to_string(player->fieldKind) +
                                  "; the level starts afresh");
        return false;
    }
    if (background)
        background->SetBackground(player->background);
    CTheGameScreen* screen = found->second(*this, player->fieldKind);
    CFieldScreen* field = screen ? screen->GetField() : nullptr;
    // A factory that yields no field leaves the level to load afresh; a screen it did make is
    // killed.
    if (!field) {
        if (screen)
            screen->Kill();
        return false;
    }
    // Init runs before RestoreRecord, so the record is written into a set-up screen.
    SetLevelScreen(screen);
    field->RestoreRecord(player->fieldRecord);
    // A field that reports itself started while it rebuilds must still wait for the intro, clock and all.
    field->Pause();
    // A bonus scene that was stored comes back as that scene. OnFieldClosed then returns to the
    // campaign after it.
    if (player->fieldKind == kHiddenKind && player->fieldRecord->particularFile != 0 &&
        !player->fieldRecord->particularFileName.empty()) {
        particular = true;
        levelFile = player->fieldRecord->particularFileName;
        bonusLevel = true;
    }
    Brannok::GetLog().Info("Level restored: " + DescribeKept(*field));
    if (screen->managePanel && screen->managePanel->skipButton)
        screen->managePanel->skipButton->SetCharge(field->skipCharge);
    // Only the kind is cleared. The record stays, but this test keeps the same record from being
    // restored a second time.
    player->fieldKind = 0;
    return true;
}

void CPlayScreen::SetLevelScreen(CTheGameScreen* screen)
{
    levelScreen = screen;
    if (screen)
        screen->Init();
}

CTheGameScreen* CPlayScreen::GetLevelScreen() const { return levelScreen.Get(); }

CPlayBGScreen* CPlayScreen::GetBackgroundScreen() const { return background.Get(); }

// ---- Step timer and titles ----

void CPlayScreen::StartStepTimer(int kind, float first, float second)
{
    // A second request while a timer runs is dropped, not queued.
    if (stepTimer)
        return;  // at most one at a time
    // The timer id is the step kind. OnTimer ignores any id other than the current timerKind.
    auto* timer = new Brannok::CTimer(kind, this);
    timer->name = "StepTimer";
    timer->AddEvent(kFirstEvent, first);
    // A negative second time gives a single-event timer.
    if (second >= 0)
        timer->AddEvent(kSecondEvent, second);
    timer->SetParent(this);
    stepTimer = PlayHelpers::Adopt(timer);
    timerKind = kind;
    if (stepTimer)
        stepTimer->Resume();
}

void CPlayScreen::RemoveStepTimer()
{
    if (stepTimer)
        stepTimer->Kill();
    stepTimer = nullptr;
    timerKind = 0;
}

void CPlayScreen::ShowTitle(const std::string& text, bool centred)
{
    RemoveTitle();
    titleText = text;
    auto* made = PlayHelpers::Adopt(new CTitleEntity());
    if (!made)
        return;
    made->name = "Title";
    made->SetParent(this);
    // A title that is not centred sits 50 px left of the middle.
    const float cx = PlayHelpers::ScreenWidth() / 2 - (centred ? 0 : 50);
    made->SetPosition(cx, PlayHelpers::ScreenHeight() / 2);
    made->SetLayer(kTitleLayer);
    made->ShowText(text, "Huge", CTitleEntity::kDrop);
    // The effector ends the title after kTitleLife on its own; RemoveTitle copes with that.
    auto* mortal = new CMortalEffector(kTitleLife);
    mortal->SetParent(made);
    PlayHelpers::AdoptEntity(mortal);
    title = made;
}

void CPlayScreen::RemoveTitle()
{
    // The title may have ended by its own countdown long ago, under the pause for instance.
    if (Brannok::CEntity* shown = title.Get())
        shown->Kill();
    title = nullptr;
}

void CPlayScreen::OnTimer(int timerId, int eventId)
{
    // Events from a timer already removed or replaced are ignored.
    if (!stepTimer || timerId != timerKind)
        return;
    switch (timerId) {
    case kIntro:
        if (eventId == kFirstEvent) {
            ShowTitle(CTheGameScreen::LevelCaption(bonusLevel), false);
        } else {
            // The timer is removed before the field starts, so the field's start is never blocked
            // by a running step.
            RemoveStepTimer();
            if (levelScreen)
                levelScreen->StartField();
            PlayHelpers::PlaySound("FldOpen");
            RemoveTitle();
        }
        break;
    case kNextLevelIntro:
        if (eventId == kFirstEvent) {
            ShowTitle(CTheGameScreen::LevelCaption(bonusLevel), false);
        } else {
            RemoveStepTimer();
            RemoveLevelScreen();
            // Loads the campaign's next level, or the particular file again.
            LoadOrThrow(particular ? levelFile : CurrentLevelFile());
            FreshLevelStarted();
            PlayHelpers::PlaySound("FldOpen");
            if (auto player = Player())
                player->recordStale = 0;
            bonusLevel = false;
            // The new field must run too: no other step will start it.
            if (levelScreen)
                levelScreen->StartField();
            RemoveTitle();
        }
        break;
    case kAfterComplete:
        RemoveStepTimer();
        // The field counts its time bonus, and OnLevelFinished follows when it ends. Without a
        // field, the level finishes at once.
        if (levelScreen && levelScreen->GetField())
            levelScreen->GetField()->CountTimeBonus();
        else
            OnLevelFinished();
        break;
    case kAfterGameOver:
        RemoveStepTimer();
        AfterGameOver();
        break;
    case kMinigameIntro:
        if (eventId == kFirstEvent) {
            ShowTitle(PlayHelpers::Text("MINIGAME"), false);
        } else {
            RemoveStepTimer();
            if (levelScreen) {
                if (CFieldScreen* field = levelScreen->GetField())
                    field->Pause();
                levelScreen->StopHUD();
            }
            // A broken minigame must not end the game or strand the level: it is reported and the level goes on.
            minigameScreen = nullptr;
            CLevelParser parser(this);
            const bool parsed = parser.Parse(minigameFile);
            if (minigameScreen && !parsed) {
                minigameScreen->Kill();
                minigameScreen = nullptr;
            }
            if (minigameScreen) {
                if (levelScreen && levelScreen->managePanel)
                    levelScreen->managePanel->SetMinigame(true);
                minigameScreen->SetAlpha(0);
                minigameScreen->Show();
                PlayHelpers::FadeAlpha(*minigameScreen, 1.0f, kMinigameFadeIn);
                if (auto* game = dynamic_cast<CTheGameScreen*>(minigameScreen.Get()))
                    game->StartField();
            } else {
                Brannok::GetLog().Error("The minigame " + minigameFile + " could not be played; the level goes on");
                // BackToLevel restarts the paused field and fades it back in.
                BackToLevel();
            }
            // Cleared on both outcomes, success or failure.
            minigameStarting = false;
            PlayHelpers::PlaySound("FldOpen");
            RemoveTitle();
        }
        break;
    case kFocusPause:
        // After the grace delay the main loop may suspend the unfocused window again.
        if (HGE* hge = PlayHelpers::System())
            hge->System_SetStateBool(HGE_DONTSUSPEND, false);
        RemoveStepTimer();
        break;
    default:
        break;
    }
}

void CPlayScreen::AfterGameOver()
{
    // Set before CloseField, so OnFieldClosed hands over to the main menu.
    pending = kToMainMenu;
    PlayHelpers::PlaySound("FldClose");
    const int place = EnterGameOverScore();
    // Only a score that earned a place opens the scores screen.
    if (place >= 0)
        Open("ScoresScreen", kScoresLayer, place);
    // Last: a field without a closing animation hands over to the main menu at once.
    CloseField();
}

int CPlayScreen::EnterGameOverScore()
{
    auto player = Player();
    if (!player)
        return -1;
    CGameManager& manager = GetGameManager();
    STempData& temp = manager.GetTempData();
    player->score = temp.score;
    player->committedScore = temp.score;
    int place = -1;
    const auto& scores = manager.GetScores();
    // A score is submitted only when the table is not empty and the score is at least its first
    // entry's. With 1000 there, 1200 is submitted and 900 is not.
    if (!scores.empty() && player->committedScore >= scores.front().score) {
        place = manager.SubmitScore();
        // Kept at once: a game over is the end of this score's life.
        manager.SaveScores();
    }
    // The score is zeroed and lives are reset to 5 whether or not it was submitted.
    player->score = 0;
    player->committedScore = 0;
    temp.score = 0;
    player->lives = 5;
    temp.lives = 5;
    return place;
}

void CPlayScreen::SettleFinishedLevel()
{
    // The window closed in the pause after a game over: the score still earns its place.
    if (stepTimer && timerKind == kAfterGameOver) {
        // Does what the game-over timer would have done, minus the screens.
        EnterGameOverScore();
        RemoveStepTimer();
        pending = kToMainMenu;
    }
}

// ---- Closing the field and what follows ----

void CPlayScreen::CloseField()
{
    // Leaving in the middle of a minigame: it goes at once, and the level's field, paused under it,
    // must run again to play its closing.
    if (minigameScreen) {
        // The minigame is killed and the level resumed before the level's field is finished.
        minigameScreen->Kill();
        minigameScreen = nullptr;
        BackToLevel();
    }
    CFieldScreen* field = levelScreen ? levelScreen->GetField() : nullptr;
    if (field)
        field->Finish();
    else
        OnFieldClosed();
}

void CPlayScreen::RemoveLevelScreen()
{
    if (levelScreen)
        levelScreen->Kill();
    levelScreen = nullptr;
}

void CPlayScreen::StoreFieldInProgress()
{
    auto player = Player();
    if (!player)
        return;
    // Cleared first, so a screen without a field, or a field that gives no record, leaves nothing
    // stored.
    player->fieldKind = 0;
    player->fieldRecord.reset();
    CFieldScreen* field = levelScreen ? levelScreen->GetField() : nullptr;
    if (!field)
        return;
    if (levelScreen->managePanel && levelScreen->managePanel->skipButton)
        field->skipCharge = levelScreen->managePanel->skipButton->GetCharge();
    player->fieldRecord = field->GetRecord();
    // The kind is kept only with a record, so a nonzero kind always means there is something to
    // restore.
    player->fieldKind = player->fieldRecord ? field->GetKind() : 0;
    // A building's bonus scene must come back as that scene, and the campaign must not move on after it.
    if (player->fieldRecord && player->fieldKind == kHiddenKind && particular) {
        player->fieldRecord->particularFile = 1;
        player->fieldRecord->particularFileName = levelFile;
    }
    if (player->fieldKind != 0)
        Brannok::GetLog().Info("Level stored: " + DescribeKept(*field));
}

void CPlayScreen::ClearStoredField()
{
    if (auto player = Player()) {
        player->fieldKind = 0;
        player->fieldRecord.reset();
    }
}

void CPlayScreen::FreshLevelStarted()
{
    // The record kept at a life lost, a restart or a win belongs to an attempt that is over; left in
    // the profile, a later Continue would bring that board back, out of time or already won.
    ClearStoredField();
    pending = kNone;
}

bool CPlayScreen::LevelRunning() const
{
    // The level runs while the screen has not handed over, no end is pending, and no game-over
    // wait is on.
    return !handedOver && pending == kNone && !(stepTimer && timerKind == kAfterGameOver);
}

void CPlayScreen::KeepForContinue()
{
    // A running level is stored. A restart clears the record, because the attempt is over. Any
    // other end keeps what its own handler stored.
    if (LevelRunning())
        StoreFieldInProgress();
    else if (pending == kRestart)
        ClearStoredField();
}

// A pending restart still counts as unfinished: the level will be played again.
bool CPlayScreen::IsLevelFinished() const { return !LevelRunning() && pending != kRestart; }

void CPlayScreen::StoreForContinue()
{
    KeepForContinue();
    if (LevelRunning())
        Brannok::GetLog().Info("The window closes: the level is kept for Continue");
}

void CPlayScreen::OnFieldClosed()
{
    // After a hand-over, late closings are ignored.
    if (handedOver)
        return;
    CGameManager& manager = GetGameManager();
    switch (pending) {
    case kDropFieldToMainMenu:
        ClearStoredField();
        [[fallthrough]];
    case kToMainMenu:
        HandOver("MenuScreen", kMainMenuLayer);
        break;
    case kNextLevel:
        // A running step timer means the intro has already been started; it is not started twice.
        if (!stepTimer) {
            // A building's bonus scene is an extra: the campaign goes on at the level the map left it at,
            // instead of the bonus file coming round again and again.
            if (bonusLevel) {
                particular = false;
                bonusLevel = false;
            } else if (!particular && !manager.NextLevel()) {
                ReachGameEnd();
                return;
            }
            if (auto player = Player())
                player->recordStale = 1;
            StartStepTimer(kNextLevelIntro, kIntroFirst, kIntroSecond);
        }
        CArtefactEntity::DeliverAll();
        break;
    case kMinigameFinished:
        if (minigameScreen)
            minigameScreen->Kill();
        minigameScreen = nullptr;
        BackToLevel();
        // The level goes on: leaving it now must store it again.
        pending = kNone;
        break;
    case kRestart:
        RemoveLevelScreen();
        LoadOrThrow(particular ? levelFile : CurrentLevelFile());
        FreshLevelStarted();
        // The restart's intro waits kRestartDelay longer, so the life-lost title stays readable.
        StartStepTimer(kIntro, kIntroFirst + kRestartDelay, kIntroSecond + kRestartDelay);
        break;
    case kToMap:
        // The level moves on before the map opens. Without a next level, the game ends.
        if (!manager.NextLevel()) {
            ReachGameEnd();
            return;
        }
        ClearStoredField();
        if (auto player = Player()) {
            manager.SetLocalMap(player->localMap);
            if (player->worldMap) {
                HandOver("MapScreen", kMapLayer);
            } else {
                // Only the local map path advances the day counter.
                ++player->dayCounter;
                HandOver("LocalMapScreen", kMapLayer);
            }
        }
        break;
    default:
        break;
    }
}

void CPlayScreen::ReachGameEnd()
{
    ClearStoredField();
    // The victory flag is set and the temporary data committed before the world map opens.
    if (auto player = Player())
        player->victory = 1;
    GetGameManager().CommitTempData(true);
    HandOver("MapScreen", kMapLayer);
}

Brannok::CEntity* CPlayScreen::Open(const std::string& screenName, float layer, int place)
{
    auto found = Openers().find(screenName);
    // An unregistered or empty opener is logged and yields null.
    if (found == Openers().end() || !found->second) {
        Brannok::GetLog().Error("Play flow: no screen is registered as \"" + screenName + "\"");
        return nullptr;
    }
    return found->second(*this, layer, place);
}

void CPlayScreen::HandOver(const std::string& screenName, float layer)
{
    // Set first, so the closings that follow do nothing more.
    handedOver = true;
    Brannok::GetLog().Info("Play flow hands over to " + screenName);
    RemoveStepTimer();
    if (background)
        background->Close();
    Close();
    if (!Open(screenName, layer))
        Brannok::GetLog().Info("Play flow ends: nothing to hand over to");
}

// ---- News from the level screen ----

void CPlayScreen::OnMenuRequested()
{
    // A menu already open swallows the request.
    if (playMenu)
        return;
    PlayHelpers::StopSound("CrabDance");
    PlayHelpers::StopSound("Crab2Dance");
    PlayHelpers::PlaySound("BtnPress");
    playMenu = Open("MENU", kMenuLayer);
    // The board waits under the menu: no move, no tutorial message and no end of the level behind it.
    levelHeldByMenu = playMenu != nullptr;
    SetStopped(gamePaused);
}

void CPlayScreen::OnLevelComplete()
{
    Brannok::GetLog().Info(minigameScreen ? "Minigame complete" : "Level complete");
    PlayHelpers::PlaySound("LvlCompl");
    // Stored before pending changes, while LevelRunning is still true.
    StoreFieldInProgress();
    if (minigameScreen) {
        pending = kMinigameFinished;
        auto* game = dynamic_cast<CTheGameScreen*>(minigameScreen.Get());
        // A minigame that is a screen closes as a screen. Otherwise its field's closing, or a
        // direct call, leads on to OnFieldClosed.
        if (auto* screen = dynamic_cast<Brannok::CScreenEntity*>(minigameScreen.Get()))
            screen->Close();
        else if (game && game->GetField())
            game->GetField()->Finish();  // its fade ends in OnFieldClosed
        else
            OnFieldClosed();
        PlayHelpers::PlaySound("FldClose");
        ShowTitle(PlayHelpers::Text("MINIGAMECOMPLETE"), false);
        return;
    }
    ShowTitle(PlayHelpers::Text("LEVELCOMPLETE"), false);
    // The level waits kCompleteDelay before its time bonus is counted.
    StartStepTimer(kAfterComplete, kCompleteDelay, -1);
    pending = kLevelCompleted;
}

void CPlayScreen::OnLevelFinished()
{
    CGameManager& manager = GetGameManager();
    manager.CommitTempData(true);
    auto level = manager.GetCurrentLevel();
    auto player = Player();
    // Every third level leads to the map unless the player is in the final part: level 6 goes to
    // the map, level 7 to the next level.
    const bool mapNext = level && level->number % 3 == 0 && player && !player->finalPart;
    pending = mapNext ? kToMap : kNextLevel;
    if (levelScreen) {
        CloseField();
        PlayHelpers::PlaySound("FldClose");
    }
}

void CPlayScreen::LoseLife()
{
    CGameManager& manager = GetGameManager();
    if (auto player = Player()) {
        // Lives come from the temporary data. Untimed play never loses one, and lives never drop
        // below 0.
        player->lives = manager.GetTempData().lives;
        if (!player->untimed && player->lives > 0)
            --player->lives;
    }
    // The temporary data is reloaded after the life is taken from the player.
    manager.LoadTempData();
}

void CPlayScreen::OnLifeLost(const std::string& reasonKey)
{
    PlayHelpers::PlaySound("LifeLost");
    // Stored before the life is lost; the kRestart case clears it when the level reloads.
    StoreFieldInProgress();
    LoseLife();
    ShowTitle(PlayHelpers::Text(reasonKey), true);
    pending = kRestart;
    CloseField();
    PlayHelpers::PlaySound("FldClose");
}

void CPlayScreen::OnGameOver()
{
    CGameManager& manager = GetGameManager();
    PlayHelpers::PlaySound("LifeLost");
    if (levelScreen && levelScreen->GetField())
        levelScreen->GetField()->DrainTime();
    // The score survives LoadTempData, so EnterGameOverScore can still enter it.
    const int keptScore = manager.GetTempData().score;
    if (auto player = Player()) {
        player->score = 0;
        player->lives = 5;
        player->recordStale = 1;
    }
    manager.LoadTempData();
    StoreFieldInProgress();
    manager.GetTempData().score = keptScore;
    manager.GetTempData().lives = 0;
    ShowTitle(PlayHelpers::Text("GAME_OVER"), true);
    // Keeping lives at 0 in the temporary data makes LevelRunning false until this timer fires.
    StartStepTimer(kAfterGameOver, kGameOverDelay, -1);
}

void CPlayScreen::OnStartMinigame(const std::string& file)
{
    // A minigame asked for under a menu, the pause or another step is dropped, not delayed.
    if (playMenu || pauseScreen || stepTimer)
        return;
    minigameFile = file;
    StartStepTimer(kMinigameIntro, kMinigameFirst, kMinigameSecond);
    FadeLevel(0, kMinigameFirst);
    minigameStarting = true;
}

void CPlayScreen::FadeLevel(float to, float seconds)
{
    if (!levelScreen)
        return;
    // The HUD stays: its SKIP and HELP serve the minigame.
    Brannok::CEntity* faded = levelScreen->GetField();
    // Without a field, the whole level screen fades.
    PlayHelpers::FadeAlpha(faded ? *faded : *static_cast<Brannok::CEntity*>(levelScreen.Get()), to, seconds);
}

void CPlayScreen::BackToLevel()
{
    if (!levelScreen)
        return;
    // The HUD leaves minigame mode before the field runs again.
    if (levelScreen->managePanel)
        levelScreen->managePanel->SetMinigame(false);
    levelScreen->StartField();
    FadeLevel(1.0f, kMinigameFadeBack);
}

// ---- The play menu ----

void CPlayScreen::OnReport(const std::string& key, const std::string&)
{
    // Late menu answers after a hand-over are ignored.
    if (handedOver)
        return;
    // The field plays its closing now; the fading menu holds it no longer.
    levelHeldByMenu = false;
    SetStopped(gamePaused);
    if (key == "EXIT") {
        // Called before pending changes, while the level still counts as running.
        KeepForContinue();
        pending = kToMainMenu;
        CloseField();
        PlayHelpers::PlaySound("FldClose");
    } else if (key == "RESTART") {
        PlayHelpers::PlaySound("LifeLost");
        StoreFieldInProgress();
        LoseLife();
        ShowTitle(PlayHelpers::Text("UPCRESTART"), false);
        pending = kRestart;
        CloseField();
        PlayHelpers::PlaySound("FldClose");
    }
}

void CPlayScreen::OnAnswer(const std::string& key, bool yes)
{
    // Only a yes acts; the answer's key is handled as a report.
    if (yes)
        OnReport(key, {});
}

void CPlayScreen::OnScreenClosed(Brannok::CScreenEntity* screen)
{
    if (screen == playMenu) {
        playMenu = nullptr;
        levelHeldByMenu = false;
        SetStopped(gamePaused);
    }
    if (screen == pauseScreen) {
        // The overlay closed itself on a key: play goes on.
        pauseScreen = nullptr;
        if (gamePaused) {
            SetStopped(false);
            gamePaused = false;
        }
    }
    // The minigame's own close ends the minigame step here.
    if (screen == minigameScreen && pending == kMinigameFinished)
        OnFieldClosed();
}

// ---- Pause ----

void CPlayScreen::SetStopped(bool stopped)
{
    for (Brannok::CEntity* part : {static_cast<Brannok::CEntity*>(levelScreen.Get()), minigameScreen.Get(),
                                   static_cast<Brannok::CEntity*>(background.Get())}) {
        if (!part)
            continue;
        // The menu holds the level and the minigame, but the background keeps moving under it.
        const bool held = stopped || (levelHeldByMenu && part != background.Get());
        if (held)
            part->Pause();
        else
            part->Resume();
    }
    // The focus-loss timer must still fire, or the main loop would never suspend.
    if (stepTimer && timerKind != kFocusPause)
        stepTimer->active = stopped ? 0 : 1;
}

void CPlayScreen::OpenPause()
{
    if (pauseScreen)
        return;
    // gamePaused is set even if no pause screen opened.
    pauseScreen = Open("PauseScreen", kPauseLayer);
    gamePaused = true;
    SetStopped(true);
}

void CPlayScreen::ResumeFromPause()
{
    if (!gamePaused)
        return;
    SetStopped(false);
    gamePaused = false;
    Brannok::CEntity* overlay = pauseScreen.Get();
    // Cleared before the overlay leaves, so OnScreenClosed finds no pause to end.
    pauseScreen = nullptr;
    // The pause screen gives the volumes back as it leaves; any other overlay just goes.
    if (auto* pause = dynamic_cast<CPauseScreen*>(overlay))
        pause->Leave();
    else if (overlay)
        overlay->Kill();
}

void CPlayScreen::PauseOnFocusLoss()
{
    // No focus pause is started over a step, the pause, the menu or after a hand-over.
    if (stepTimer || pauseScreen || playMenu || handedOver)
        return;
    if (HGE* hge = PlayHelpers::System())
        hge->System_SetStateBool(HGE_DONTSUSPEND, true);
    StartStepTimer(kFocusPause, kFocusPauseDelay, -1);
    OpenPause();
    // Keys that reach an unfocused window must not end this pause; the focus coming back does.
    if (auto* pause = dynamic_cast<CPauseScreen*>(pauseScreen.Get()))
        pause->keepOpen = true;
}

void CPlayScreen::ResumeOnFocusGain()
{
    if (HGE* hge = PlayHelpers::System())
        hge->System_SetStateBool(HGE_DONTSUSPEND, false);
    // Only the focus-pause timer is removed; any other step timer keeps running.
    if (stepTimer && timerKind == kFocusPause)
        RemoveStepTimer();
    if (pauseScreen)
        ResumeFromPause();
}

void CPlayScreen::Update(float dt)
{
    CScreenEntity::Update(dt);
    // Keys are not read after a hand-over or during the pause; the pause screen reads its own.
    if (handedOver || gamePaused)
        return;
    HGE* hge = PlayHelpers::System();
    if (hge && (hge->Input_KeyDown(kKeyP) || hge->Input_KeyDown(HGEK_PAUSE)))
        OpenPause();
    // Escape is the HUD's MENU on every kind of level; while a window lies over the level, that
    // window has the key.
    if (hge && hge->Input_KeyDown(HGEK_ESCAPE) && levelScreen && !playMenu && !gamePaused && !WindowOnTop())
        OnMenuRequested();
}

bool CPlayScreen::WindowOnTop() const
{
    Brannok::EntityManager* manager = GetManager();
    const Brannok::CEntity* top = manager ? manager->GetTopScreen() : nullptr;
    // A window already killed does not count as on top.
    return top && !top->dead;
}

}  // namespace TarnFramework

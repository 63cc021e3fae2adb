/** @file CSoakRun.cpp The flow as a player meets it: main menu, world map, levels, local maps, played by injected input. */
#include "CSoakRun.h"

#include "CBricksBot.h"
#include "CClickBot.h"
#include "CLinesBot.h"
#include "CSwapBot.h"
#include "CToolBot.h"

#include "bricks/CBrickEntity.h"
#include "bricks/CBricksField.h"

#include "dialogs/CDialogScreen.h"
#include "dialogs/CHintScreen.h"
#include "fields/CFieldScreen.h"
#include "hidden/CHObjectEntity.h"
#include "hidden/CHiddenField.h"
#include "hud/CManagePanel.h"
#include "lines/CLinesField.h"
#include "hud/CSkipButton.h"
#include "maps/CBuyButton.h"
#include "maps/CBuyPanel.h"
#include "maps/CLocalMapScreen.h"
#include "maps/CMapScreen.h"
#include "match3/CClickField.h"
#include "match3/CItemEntity.h"
#include "match3/CReplaceField.h"
#include "menus/CQuestionScreen.h"
#include "play/CPlayScreen.h"
#include "play/CTheGameScreen.h"
#include "profiles/SPlayerInfo.h"

#include "Engine/CButtonEntity.h"
#include "Engine/CLog.h"
#include "Engine/CScreenEntity.h"
#include "Engine/EntityManager.h"
#include "Engine/MessageBox.h"
#include "Engine/Paths.h"

#include <algorithm>
#include <typeinfo>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace TarnFramework;

namespace Soak {

namespace fs = std::filesystem;

namespace {

using WallClock = std::chrono::steady_clock;

// Seconds of wall time since start, read from the steady clock so that a change of the system time
// during the run does not bend the figures.
double Since(WallClock::time_point start)
{
    return std::chrono::duration<double>(WallClock::now() - start).count();
}

// Null stands for the whole scene.
bool IsUnder(const Brannok::CEntity* entity, const Brannok::CEntity* owner)
{
    if (!owner)
        return true;
    // The walk starts at the entity itself, so an entity counts as under itself; a button whose
    // parent is a panel whose parent is the map counts as under the map.
    for (const Brannok::CEntity* at = entity; at; at = at->parent) {
        if (at == owner)
            return true;
    }
    return false;
}

}  // namespace

// The options are moved in; Start and Run read them from the member.
CSoakRun::CSoakRun(SSoakOptions chosen) : options(std::move(chosen)) {}

CSoakRun::~CSoakRun()
{
    // Run handed the engine the address of the member clock, so the engine is told to forget it
    // before the application goes.
    if (app && app->hge)
        app->hge->System_SetClock(nullptr);
    // The teardown runs in reverse of Start: the application first, then the engine reference,
    // then the global accessor before the manager it points to, so nothing reaches a destroyed
    // manager through it.
    app.reset();
    if (held)
        held->Release();
    UseGameManager(nullptr);
    manager.reset();
    Brannok::CScreenEntity::SetSharedGameManager(nullptr);
    // The handler set in Start captures this; it is cleared before the object is gone.
    Brannok::SetMessageBoxHandler(nullptr);
    Brannok::Paths::Reset();
    // The error_code overload keeps a failed removal of the scratch folder from throwing out of
    // the destructor.
    std::error_code ignored;
    if (!folder.empty())
        fs::remove_all(folder, ignored);
}

bool CSoakRun::Start()
{
    // mkdtemp replaces the XXXXXX in place, which is why the pattern is a writable std::string and
    // is read back afterwards as the folder's name.
    std::string pattern = (fs::temp_directory_path() / "soak-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        Fail("cannot make a scratch save folder");
        return false;
    }
    folder = pattern + "/";
    // Made absolute and given a trailing slash so that names can be appended directly: a relative
    // "game" becomes "<current dir>/game/".
    std::string game = fs::absolute(options.gameFolder).lexically_normal().string();
    if (game.empty() || game.back() != '/')
        game += '/';
    if (!fs::is_directory(game + "data")) {
        Fail("no data folder in " + game);
        return false;
    }
    // Profiles are saved under the scratch folder, which the destructor removes with everything in
    // it.
    Brannok::Paths::SetSaveRoots({folder + "home"});
    Brannok::Paths::SetGameFolder(game);
    // Any message box the game would show is recorded as a problem instead of waiting for a click
    // that never comes.
    Brannok::SetMessageBoxHandler([this](const std::string& text, const std::string& caption, Brannok::MessageIcon) {
        Fail("a message box: " + caption + ": " + text);
    });
    manager = std::make_unique<CGameManager>();
    // Screens reach the manager through the global accessor; they must see the application's.
    UseGameManager(manager.get());
    // The headless state is set on the engine before the application is built and initialised; the
    // reference is released in the destructor after the application is gone.
    held = hgeCreate(HGE_VERSION);
    held->System_SetStateBool(HGE_HEADLESS, true);
    app = std::make_unique<CHeadlessApp>(manager.get());
    bool started = false;
    try {
        started = app->Init();
    } catch (const std::exception& error) {
        // As the game's own entry would: a data file it cannot do without is reported, not a crash.
        Fail(std::string("the application did not start: ") + error.what());
        return false;
    }
    if (!started) {
        Fail("the application did not start");
        return false;
    }
    return true;
}

void CSoakRun::Step(float dt)
{
    // The injected clock advances in whole milliseconds, truncating: a dt of 0.0166 s adds 16 ms.
    clock.milliseconds += static_cast<uint32_t>(dt * 1000.0f);
    app->hge->System_RunFrame(dt);
}

void CSoakRun::Steps(float seconds)
{
    // Each frame counts kFrame times timeScale, so the frames run fall as the time scale rises:
    // with timeScale 4, a call for 2 s runs a quarter of the frames timeScale 1 would. A call for
    // zero or fewer seconds runs none.
    for (float t = 0; t < seconds; t += kFrame * options.timeScale)
        Step();
}

void CSoakRun::Mouse(int type, float x, float y)
{
    // Every mouse event is the left button; each one gets its own frame of kClickFrame so the
    // engine sees them one at a time.
    hgeInputEvent event;
    event.type = type;
    event.key = HGEK_LBUTTON;
    event.x = x;
    event.y = y;
    app->hge->Input_InjectEvent(event);
    Step(kClickFrame);
}

void CSoakRun::Click(float x, float y)
{
    // The move comes first so the point under the pointer is known before the press; press and
    // release land in separate frames.
    Mouse(INPUT_MOUSEMOVE, x, y);
    Mouse(INPUT_MBUTTONDOWN, x, y);
    Mouse(INPUT_MBUTTONUP, x, y);
}

void CSoakRun::PressKey(int key)
{
    // Down and up each get a frame, so the key is held for exactly one frame as the screens see
    // it.
    hgeInputEvent event;
    event.type = INPUT_KEYDOWN;
    event.key = key;
    app->hge->Input_InjectEvent(event);
    Step();
    event.type = INPUT_KEYUP;
    app->hge->Input_InjectEvent(event);
    Step();
}

Brannok::CEntity* CSoakRun::Find(const std::string& name) const
{
    // Only live top-level entities count, and the first in list order wins; a nested entity of the
    // same name is never returned.
    for (Brannok::CEntity* entity : app->entities->GetEntities()) {
        if (entity->name == name && !entity->dead && !entity->parent)
            return entity;
    }
    return nullptr;
}

Brannok::CEntity* CSoakRun::TopScreen() const { return app->entities->GetTopScreen(); }

// Null when no level is playing: no play screen, no level screen, the play menu open, or a field
// whose own running test fails. A hidden-object field also needs objects left, and a field of a
// kind not listed here is never returned.
CFieldScreen* CSoakRun::RunningField() const
{
    auto* play = dynamic_cast<CPlayScreen*>(Find("PlayScreen"));
    if (!play || !play->GetLevelScreen() || play->GetPlayMenu())
        return nullptr;
    CFieldScreen* field = play->GetLevelScreen()->GetField();
    if (auto* board = dynamic_cast<CMatch3Field*>(field))
        return board->IsRunning() ? field : nullptr;
    if (auto* hidden = dynamic_cast<CHiddenField*>(field))
        return hidden->IsActive() && !hidden->IsLevelComplete() && !hidden->GetObjects().empty() ? field : nullptr;
    if (auto* bricks = dynamic_cast<CBricksField*>(field))
        return bricks->IsRunning() ? field : nullptr;
    if (auto* lines = dynamic_cast<CLinesField*>(field))
        return lines->IsRunning() ? field : nullptr;
    return nullptr;
}

bool CSoakRun::CampaignWon() const { return victory; }

void CSoakRun::Fail(const std::string& problem)
{
    // Printed and flushed at once so a problem appears in order between the table rows; the run's
    // verdict is whether any problem was recorded.
    std::printf("  !! %s\n", problem.c_str());
    std::fflush(stdout);
    problems.push_back(problem);
}

int CSoakRun::Run()
{
    const auto started = WallClock::now();
    // The third argument 0 lets values already in the environment win; they are set before Start
    // so the application's Init sees them.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    if (!Start()) {
        std::printf("FAILED\n");
        return 1;
    }
    app->timeScale = options.timeScale;
    // The clock's start comes from the seed: seed 3 gives 7919 * 3 + 1000 = 24757 ms. Runs with
    // the same seed thus start from the same clock and random states.
    clock.milliseconds = 7919u * static_cast<uint32_t>(options.seed) + 1000u;
    std::srand(static_cast<unsigned>(options.seed));
    app->hge->Random_Seed(static_cast<int>(clock.milliseconds));
    // From here on the engine's time moves only when Step advances the clock.
    app->hge->System_SetClock(&clock);
    // Nothing is looked at: the frames only update.
    app->hge->System_SetState(HGE_RENDERFUNC, static_cast<hgeCallback>(nullptr));
    player = manager->CreatePlayer(kPlayerName);
    manager->SetCurrentPlayer(player);
    // Marks the log rows written during startup as seen, so the first level's check reports only
    // errors that came after it.
    checks.NewErrors();

    if (!StartNewGame())
        return 1;
    std::printf("%4s %5s %-12s %5s %-9s %8s %8s %8s %6s %8s\n", "#", "level", "kind", "lives", "result", "game s",
                "wall s", "entities", "frame", "RSS MB");

    // Each Advance either plays one whole level or moves the flow on by about a frame; the loop
    // ends at the chosen number of levels, when the flow is stuck, or when the campaign is won.
    while (static_cast<int>(rows.size()) < options.levels && !stuck && !CampaignWon())
        Advance();
    if (CampaignWon())
        SeeVictory();

    int won = 0, hiddenLevels = 0;
    for (const SRow& row : rows) {
        won += row.result == "won" ? 1 : 0;
        // A kind counts as hidden when it starts with "hidden", which includes "hidden-bonus".
        hiddenLevels += row.kind.rfind("hidden", 0) == 0 ? 1 : 0;
    }
    if (options.requireCoverage && (localMaps == 0 || purchases == 0 || hiddenLevels == 0))
        Fail("the run did not cover a local-map visit, a purchase and a hidden-object level");
    PrintKinds();
    std::printf("\n%zu levels played (%d won), campaign level %d reached, %d world map and %d local map visits, "
                "%d purchases, %d obstacles cleared with a tool, %.1f s of wall time\n",
                rows.size(), won, highestLevel, worldMaps, localMaps, purchases, toolsUsed, Since(started));
    if (!rows.empty()) {
        // The range of resident memory across all rows, taken when each level had settled.
        double low = rows.front().residentMb, high = low;
        for (const SRow& row : rows) {
            low = std::min(low, row.residentMb);
            high = std::max(high, row.residentMb);
        }
        std::printf("resident memory %.1f to %.1f MB\n", low, high);
    }
    std::printf("%s\n", problems.empty() ? "PASSED" : "FAILED");
    // The exit code is 0 only when no problem was recorded at any point of the run.
    return problems.empty() ? 0 : 1;
}

bool CSoakRun::StartNewGame()
{
    // The logos and the loading screen, skipped as an impatient player does.
    for (int i = 0; i < 4000 && !Find("MenuScreen"); ++i) {
        // On every twentieth frame (i = 19, 39, ...) Space is pressed; the frames between just
        // step, for at most 4000 passes.
        if (i % 20 == 19)
            PressKey(HGEK_SPACE);
        else
            Step();
    }
    if (!Find("MenuScreen")) {
        Fail("the main menu never came");
        return false;
    }
    // The menu gets a second to settle before Enter starts PLAY.
    Steps(1.0f);
    const auto newGame = WallClock::now();
    PressKey(HGEK_ENTER);  // PLAY
    // Advance answers the windows between the menu and the map, such as the question about timed
    // play.
    for (int i = 0; i < 400 && !Find("MapScreen"); ++i)
        Advance();
    std::printf("seed %d; new game: %s in %.3f s of wall time\n", options.seed,
                Find("MapScreen") ? "world map reached" : "NO MAP", Since(newGame));
    if (!Find("MapScreen"))
        Fail("a new game did not reach the world map");
    if (player->untimed)
        Fail("the new game is not timed");
    // A new game that missed the map or came out untimed is recorded, but the run goes on; only a
    // missing menu stops it.
    return true;
}

void CSoakRun::SeeVictory()
{
    // The victory's windows, map and credits, as the player sees them, up to the main menu: the run ends
    // there, for the campaign has no level left.
    bool credits = false;
    // Each pass counts one frame of time whether it stepped once or handled a window, so windows
    // stretch the real span past 120 s.
    for (float t = 0; t < 120.0f; t += kFrame * options.timeScale) {
        Brannok::CEntity* top = TopScreen();
        if (top && top->name == "MenuScreen")
            break;
        // Sticky: the credits need only be on top at one pass to count.
        credits = credits || (top && top->name == "CreditsScreen");
        if (!HandleWindow())
            Step();
    }
    const bool menu = TopScreen() && TopScreen()->name == "MenuScreen";
    std::printf("the campaign was won; %s, %s\n", credits ? "the credits were shown" : "NO CREDITS",
                menu ? "then the main menu" : "NO MAIN MENU");
    if (!credits || !menu)
        Fail("the victory did not lead over the credits to the main menu");
    if (std::string errors = checks.NewErrors(); !errors.empty())
        Fail(errors);
}

void CSoakRun::Advance()
{
    // Set when the last level is won; the credits then lead back to a new game, which is not this run's.
    victory = victory || player->victory;
    // idle is reset only when a level starts, and grows by one scaled frame per pass that plays
    // none.
    if (idle > kStuckSeconds) {
        Brannok::CEntity* top = TopScreen();
        Fail("no level started for " + std::to_string(static_cast<int>(kStuckSeconds)) + " s; in front: " +
             (top ? top->name : std::string("nothing")));
        stuck = true;
        return;
    }
    if (auto* play = dynamic_cast<CPlayScreen*>(Find("PlayScreen"))) {
        if (CFieldScreen* field = RunningField()) {
            idle = 0;
            PlayLevel(*play, *field);
            return;
        }
    }
    Brannok::CEntity* top = TopScreen();
    // A window was dealt with, so no map or menu action is taken on this pass.
    if (HandleWindow())
        top = nullptr;  // the frame below lets the window go
    // A map is new when the last one is gone: the next may well be built at the same address.
    if (!Find(CMapScreen::kName))
        lastMap = nullptr;
    if (!Find(CLocalMapScreen::kName))
        lastLocalMap = nullptr;
    // A map is acted on only while it is the top screen; a map under a window waits.
    if (auto* map = dynamic_cast<CMapScreen*>(Find(CMapScreen::kName)); map && top == map) {
        OnWorldMap(*map);
    } else if (auto* local = dynamic_cast<CLocalMapScreen*>(Find(CLocalMapScreen::kName)); local && top == local) {
        OnLocalMap(*local);
    } else if (top && top->name == "MenuScreen" && !Find("PlayScreen") && !Find(CMapScreen::kName) &&
               !Find(CLocalMapScreen::kName)) {
        // After a game over the flow is back at the menu: PLAY goes on.
        Steps(0.8f);
        // PLAY is pressed only when the menu is still on top after the pause.
        if (TopScreen() == top)
            PressKey(HGEK_ENTER);
    }
    // Every pass that plays no level runs at least this one frame, so the flow always moves on.
    Step();
    idle += kFrame * options.timeScale;
}

bool CSoakRun::HandleWindow()
{
    Brannok::CEntity* top = TopScreen();
    // Names starting with "Q_" are questions. A hint or dialog already closing is left alone so it
    // is not pressed twice.
    if (top && top->name.rfind("Q_", 0) == 0) {
        AnswerQuestion(top);
    } else if (auto* hint = dynamic_cast<CHintScreen*>(top); hint && !hint->closing) {
        Steps(0.5f);
        hint->OnPress("HINT_OK");
    } else if (auto* dialog = dynamic_cast<CDialogScreen*>(top); dialog && !dialog->closing) {
        // Messages, new fish and power-ups: read, then the default button.
        Steps(0.8f);
        // A window that went during the pause is not sent the key, which would reach whatever lies
        // below it.
        if (TopScreen() == dialog)
            PressKey(HGEK_ENTER);
        // Windows whose only button is a closing one answer to Escape.
        Steps(0.8f);
        if (TopScreen() == dialog && !dialog->closing)
            PressKey(HGEK_ESCAPE);
    } else {
        return false;
    }
    return true;
}

void CSoakRun::AnswerQuestion(Brannok::CEntity* question)
{
    Steps(0.6f);  // a window takes no answer while it fades in
    auto* screen = dynamic_cast<CQuestionScreen*>(question);
    // The wait may have let the window go or be replaced; only a question still on top is
    // answered.
    if (!screen || question->dead || TopScreen() != question)
        return;
    // Timed play is the harder game; any question the run does not know is declined.
    const bool yes = question->name == "Q_CONTINUE" || question->name == "Q_REPLAY";
    // Q_RELAX is named for NO outright; the default for unknown names gives the same answer.
    screen->OnPress(question->name == "Q_RELAX" ? "NO" : yes ? "YES" : "NO");
}

void CSoakRun::OnWorldMap(CMapScreen& map)
{
    // The first pass on a new map only counts it and waits; later passes click the current zone.
    if (lastMap != &map) {
        lastMap = &map;
        ++worldMaps;
        Steps(2.0f);  // the fade in, and the story message opens over it
        return;
    }
    // The zone is clamped to 1..kZones, so a zone of 0 clicks the first position; the positions
    // are offsets added to the point (400, 300).
    const int zone = std::clamp(map.CurrentZone(), 1, CMapScreen::kZones);
    const auto at = CMapScreen::kZonePositions[static_cast<size_t>(zone - 1)];
    Click(400 + at[0], 300 + at[1]);
    // The zoom into the location takes its time; a second click would only be ignored.
    for (float t = 0; t < 4.0f && Find(CMapScreen::kName) == &map && map.enteredZone < 0; t += kFrame)
        Step();
    Steps(1.5f);
}

void CSoakRun::OnLocalMap(CLocalMapScreen& map)
{
    // Each local map instance is handled once; later passes while it is still up do nothing.
    if (lastLocalMap == &map)
        return;
    lastLocalMap = &map;
    ++localMaps;
    Steps(2.0f);  // the fade and the buy panel's slide
    CloseWindowsOver(&map);
    if (options.verbose) {
        const STempData& temp = manager->GetTempData();
        std::printf("  local map %d: %d coins, %d corals, %d jewels;", player->localMap, temp.coins, temp.corals,
                    temp.jewels);
        for (const auto& building : map.Buildings())
            std::printf(" [%d: %d/%d/%d%s]", building->number, building->priceCoin, building->priceCoral,
                        building->priceJewel, building->built ? " built" : "");
        std::printf("\n");
    }
    // At most one building is bought per visit: boughtThisVisit is -1 until something is bought,
    // and the loop breaks after the first attempt, whether it worked or not.
    if (player->boughtThisVisit == -1 && map.buyPanel) {
        for (const auto& building : map.Buildings()) {
            if (building->built || !manager->CanAfford(*building))
                continue;
            CBuyButton* slot = map.buyPanel->FindButton(building->number);
            if (!slot || !slot->button)
                continue;
            Click(slot->button->GetAbsX(), slot->button->GetAbsY());
            // The building rises for two seconds, then the window asks to confirm with BUILD.
            Brannok::CEntity* confirm = nullptr;
            for (float t = 0; t < 6.0f && !confirm; t += kFrame * options.timeScale) {
                Step();
                for (Brannok::CEntity* child : map.children) {
                    if (child->name == "BuyingScreen" && !child->dead)
                        confirm = child;
                }
            }
            const bool confirmed = confirm != nullptr;
            if (confirm) {
                Steps(0.8f);
                PressKey(HGEK_ENTER);
                Steps(0.5f);
            }
            // The player keeps the bought building as an index one below its number: buying
            // building 3 must leave boughtThisVisit at 2.
            if (!confirmed || player->boughtThisVisit != building->number - 1)
                Fail("the purchase of building " + std::to_string(building->number) + " on local map " +
                     std::to_string(player->localMap) + " was not made");
            else
                ++purchases;
            break;
        }
    }
    Steps(1.0f);
    CloseWindowsOver(&map);
    // PLAY sits in the bottom bar.
    Brannok::CEntity* play = nullptr;
    // The last live PLAY under the map in the entity list is the one clicked.
    for (Brannok::CEntity* entity : app->entities->GetEntities()) {
        if (entity->name == "PLAY" && !entity->dead && IsUnder(entity, &map))
            play = entity;
    }
    if (play)
        Click(play->GetAbsX(), play->GetAbsY());
    Steps(1.0f);
    // The fallback press lets the run go on, but the failed click stays recorded.
    if (Find(CLocalMapScreen::kName) == &map && !map.closing) {
        Fail("a click on the local map's PLAY did not leave the map");
        map.OnPress("PLAY");
        Steps(1.0f);
    }
}

void CSoakRun::CloseWindowsOver(Brannok::CEntity* owner)
{
    // Up to 20 rounds; each closes the last open hint found under the owner and gives it time to
    // go, stopping as soon as none is left.
    for (int guard = 0; guard < 20; ++guard) {
        CHintScreen* open = nullptr;
        for (Brannok::CEntity* entity : app->entities->GetEntities()) {
            if (auto* hint = dynamic_cast<CHintScreen*>(entity); hint && !hint->dead && !hint->closing &&
                                                                 IsUnder(hint, owner))
                open = hint;
        }
        if (!open)
            return;
        Steps(0.6f);
        open->OnPress("HINT_OK");
        Steps(0.6f);
    }
}

void CSoakRun::PlayLevel(CPlayScreen& play, CFieldScreen& field)
{
    SRow row;
    row.level = player->level;
    highestLevel = std::max(highestLevel, row.level);
    const bool bonus = play.IsBonusLevel();
    // The kind comes from the field's dynamic type; a field of no other listed type is named
    // "hidden", and a bonus level adds "-bonus", as in "click-bonus".
    auto* board = dynamic_cast<CReplaceField*>(&field);
    auto* clickBoard = dynamic_cast<CClickField*>(&field);
    auto* hidden = dynamic_cast<CHiddenField*>(&field);
    auto* bricks = dynamic_cast<CBricksField*>(&field);
    auto* lines = dynamic_cast<CLinesField*>(&field);
    row.kind = std::string(board        ? "swap"
                           : clickBoard ? "click"
                           : bricks     ? "bricks"
                           : lines      ? "lines"
                                        : "hidden") +
               (bonus ? "-bonus" : "");
    row.lives = manager->GetTempData().lives;
    // A copy of the fish counts, compared with the counts after the level.
    const auto fishBefore = manager->GetTempData().fish;
    auto* match3 = dynamic_cast<CMatch3Field*>(&field);
    const size_t obstaclesBefore = match3 ? match3->obstacles.size() : 0;
    // Primes toolsSeen, so only tools completed during this level are counted into assembledNow.
    WatchTools();
    assembledNow = 0;
    const auto started = WallClock::now();
    // Counted a moment in: the screen before the level has then finished fading away.
    Steps(kSettleSeconds);
    CloseWindowsOver(nullptr);  // the tutorial's first hints
    row.entities = static_cast<int>(app->entities->GetEntities().size());
    // Entities outside the field, which CSoakChecks compares between levels of the same kind.
    row.frameEntities = CSoakChecks::FrameEntities(*app->entities, &field);
    if (options.verbose) {
        std::printf("  around the field:");
        for (const Brannok::CEntity* entity : app->entities->GetEntities()) {
            if (!IsUnder(entity, &field) && !entity->dead)
                std::printf(" %s", entity->name.empty() ? typeid(*entity).name() : entity->name.c_str());
        }
        std::printf("\n");
    }
    row.residentMb = CSoakChecks::ResidentMb();

    if (board)
        PlaySwap(*board);
    else if (clickBoard)
        PlayClick(*clickBoard);
    else if (hidden)
        PlayHidden(*hidden);
    else if (bricks)
        PlayBricks(*bricks);
    else if (lines)
        PlayLines(*lines);
    // Only hidden-object scenes can lead into a zone's minigame.
    if (hidden)
        PlayZoneMinigame(play);
    row.gameTime = field.GetTimeUsed();
    WatchTools();
    row.toolsAssembled = assembledNow;
    // Only a tool takes an obstacle away while the level runs; a skip clears them without one.
    if (match3 && !match3->skipped)
        row.toolsUsed = static_cast<int>(obstaclesBefore - std::min(obstaclesBefore, match3->obstacles.size()));
    // A kind whose count fell adds nothing: 5 before and 3 after adds 0, not -2.
    for (size_t kind = 0; kind < fishBefore.size(); ++kind)
        row.fish += std::max(0, manager->GetTempData().fish[kind] - fishBefore[kind]);
    // Won means complete and within the time limit; a level completed after its limit counts as
    // not won.
    const bool won = field.IsLevelComplete() && field.GetTimeUsed() < field.GetTimeLimit();
    // The level's end: its closing, the next intro, or a map.
    for (float t = 0; t < 12.0f && Find("PlayScreen") == &play && play.GetLevelScreen() &&
                        play.GetLevelScreen()->GetField() == &field;
         t += kFrame)
        Step();
    // A level played on no lives left ends the game when it is lost: the flow goes back to the main menu.
    row.result = won ? "won" : row.lives == 0 ? "game over" : "lost";
    row.wallTime = static_cast<float>(Since(started));
    rows.push_back(row);
    Check(row);
    PrintRow(row);
}

bool CSoakRun::Settled(CMatch3Field& board) const
{
    // Every cell's item must be neither busy nor moving; an empty cell counts as settled.
    for (int r = 0; r < board.rows; ++r) {
        for (int c = 0; c < board.columns; ++c) {
            if (CItemEntity* item = board.GetItem(c, r); item && (item->IsBusy() || item->IsMoving()))
                return false;
        }
    }
    return true;
}

void CSoakRun::PlaySwap(CReplaceField& board)
{
    // Cells are 50 px square, and a click lands 3 px inside a cell's top-left corner: column 2,
    // row 1 is at (100 + 3, 50 + 3) from the board.
    auto cell = [&](int column, int row) {
        Click(board.GetAbsX() + static_cast<float>(column) * 50.0f + 3.0f,
              board.GetAbsY() + static_cast<float>(row) * 50.0f + 3.0f);
    };
    // Tutorial windows would wait for a click the bot does not give.
    board.tutorial.Forget();
    // Twice the limit, at least 60 s, plus 60 s: a 90 s level gets 240 s, a level with no limit
    // gets 180 s.
    const float limit = std::max(board.GetTimeLimit(), 60.0f) * 2.0f + 60.0f;
    for (float t = 0; board.IsRunning() && t < limit; t += kFrame * options.timeScale) {
        // A message over the board (a new fish, a power-up) is read and closed.
        if (HandleWindow())
            continue;
        // Settled over two frames: the line check and the judging of a swap run in the frame after moves end.
        if (Settled(board)) {
            Step(kClickFrame);
            if (!board.IsRunning() || !Settled(board))
                continue;
            // A cell still selected from an earlier click is clicked again to clear it before any
            // new move.
            if (SBoardPos selected = board.Selected(); selected.column >= 0) {
                cell(selected.column, selected.row);
                continue;
            }
            if (UseTool(board))
                continue;
            if (auto swap = LevelCheck::CSwapBot::Choose(board)) {
                // The bot's second cell is clicked first, then its first cell.
                cell(swap->second.column, swap->second.row);
                cell(swap->first.column, swap->first.row);
                continue;
            }
        }
        Step();
    }
    if (board.IsRunning())
        Fail("a swap board ran past twice its time limit");
}

// Same loop as the swap board, but one click on a cell of the chosen group is the whole move.
void CSoakRun::PlayClick(CClickField& board)
{
    board.tutorial.Forget();
    const float limit = std::max(board.GetTimeLimit(), 60.0f) * 2.0f + 60.0f;
    for (float t = 0; board.IsRunning() && t < limit; t += kFrame * options.timeScale) {
        if (HandleWindow())
            continue;
        if (Settled(board)) {
            Step(kClickFrame);
            if (!board.IsRunning() || !Settled(board))
                continue;
            if (UseTool(board))
                continue;
            if (auto group = LevelCheck::CClickBot::Choose(board)) {
                Click(board.GetAbsX() + static_cast<float>(group->column) * 50.0f + 3.0f,
                      board.GetAbsY() + static_cast<float>(group->row) * 50.0f + 3.0f);
                continue;
            }
        }
        Step();
    }
    if (board.IsRunning())
        Fail("a click board ran past twice its time limit");
}

bool CSoakRun::UseTool(CMatch3Field& board)
{
    // The bot clicks through the given callback; only a tool actually used is counted.
    if (!LevelCheck::CToolBot::Use(board, [this](float x, float y) { Click(x, y); }))
        return false;
    ++toolsUsed;
    return true;
}

void CSoakRun::PlayBricks(CBricksField& field)
{
    const float limit = std::max(field.GetTimeLimit(), 60.0f) * 2.0f + 60.0f;
    for (float t = 0; field.IsRunning() && t < limit; t += kFrame * options.timeScale) {
        if (HandleWindow())
            continue;
        // Every brick the bot picks is clicked within the same pass, before the frame steps on.
        for (const CBrickEntity* brick : LevelCheck::CBricksBot::Choose(field))
            Click(brick->GetAbsX(), brick->GetAbsY());
        Step();
    }
    if (field.IsRunning())
        Fail("a tile-pair level ran past twice its time limit");
}

void CSoakRun::PlayLines(CLinesField& field)
{
    const float limit = std::max(field.GetTimeLimit(), 60.0f) * 2.0f + 60.0f;
    for (float t = 0; field.IsRunning() && t < limit; t += kFrame * options.timeScale) {
        if (HandleWindow())
            continue;
        if (const LevelCheck::CLinesBot::SMove move = LevelCheck::CLinesBot::Choose(field); move.IsValid()) {
            // A move is two clicks, on the source cell and then the target cell, laid out on the
            // same 50 px grid as the boards.
            for (const auto& cell : {move.from, move.to})
                Click(field.GetAbsX() + static_cast<float>(cell.col) * 50.0f + 3.0f,
                      field.GetAbsY() + static_cast<float>(cell.row) * 50.0f + 3.0f);
            continue;
        }
        Step();
    }
    if (field.IsRunning())
        Fail("a lines level ran past twice its time limit");
}

void CSoakRun::WatchTools()
{
    const auto& counts = manager->GetTempData().tools;
    // When the number of tools changes, the seen counts are copied whole, so the first call after
    // that counts nothing as assembled.
    if (toolsSeen.size() != counts.size())
        toolsSeen.assign(counts.begin(), counts.end());
    for (size_t id = 0; id < counts.size(); ++id) {
        auto tool = manager->GetTool(static_cast<int>(id));
        // A tool with no sprite names, or none known to the manager, is complete at one part.
        const int parts = tool ? std::max(1, static_cast<int>(tool->spriteNames.size())) : 1;
        // Counted only when a tool reaches its parts from below: with 3 parts, a seen 2 becoming 3
        // counts, a 3 becoming 4 does not. A negative seen count never counts.
        if (counts[id] >= parts && toolsSeen[id] < parts && toolsSeen[id] >= 0 && counts[id] != toolsSeen[id])
            ++assembledNow;
        toolsSeen[id] = counts[id];
    }
}

void CSoakRun::PrintKinds() const
{
    struct STotals {
        int played = 0, won = 0, assembled = 0, used = 0, fish = 0;
    };
    // Kinds stay in the order they were first played, found by a linear search.
    std::vector<std::pair<std::string, STotals>> kinds;
    for (const SRow& row : rows) {
        auto found = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k.first == row.kind; });
        if (found == kinds.end())
            found = kinds.insert(kinds.end(), {row.kind, STotals{}});
        STotals& totals = found->second;
        ++totals.played;
        totals.won += row.result == "won" ? 1 : 0;
        totals.assembled += row.toolsAssembled;
        totals.used += row.toolsUsed;
        totals.fish += row.fish;
    }
    std::printf("\n%-12s %6s %6s %15s %15s %6s\n", "kind", "played", "won", "tools assembled", "tools used", "fish");
    for (const auto& [kind, totals] : kinds)
        std::printf("%-12s %6d %6d %15d %15d %6d\n", kind.c_str(), totals.played, totals.won, totals.assembled,
                    totals.used, totals.fish);
}

bool CSoakRun::FindClickPoint(CHiddenField& field, CHObjectEntity& object, float& x, float& y) const
{
    // The render list draws back to front: an object later in it covers the earlier ones where they overlap.
    const auto& order = app->entities->GetRenderList();
    // An entity missing from the render list gets its size as its place, so it counts as drawn in
    // front of everything.
    auto place = [&](const Brannok::CEntity* entity) {
        return std::find(order.begin(), order.end(), entity) - order.begin();
    };
    const auto mine = place(&object);
    constexpr float kReach = 160.0f, kStride = 3.0f;
    bool any = false;
    // Points within 160 px of the object's position on each axis, in 3 px steps, are tried in four
    // mirrored quadrants, nearest rows first.
    for (float dy = 0; dy <= kReach; dy += kStride) {
        for (float dx = 0; dx <= kReach; dx += kStride) {
            for (int quadrant = 0; quadrant < 4; ++quadrant) {
                const float px = object.GetAbsX() + (quadrant & 1 ? -dx : dx);
                const float py = object.GetAbsY() + (quadrant & 2 ? -dy : dy);
                if (!object.HitTest(px, py))
                    continue;
                // The first point that hits the object is kept as a fallback in case every hit is
                // covered.
                if (!any) {
                    x = px;
                    y = py;
                    any = true;
                }
                bool covered = false;
                for (CHObjectEntity* other : field.GetObjects()) {
                    // Only an object drawn later, that is in front, can cover the point.
                    if (other != &object && place(other) > mine && other->HitTest(px, py)) {
                        covered = true;
                        break;
                    }
                }
                if (!covered) {
                    x = px;
                    y = py;
                    return true;
                }
            }
        }
    }
    // False only when no point in the square hits the object at all.
    return any;
}

void CSoakRun::PlayHidden(CHiddenField& field)
{
    const float limit = std::max(field.GetTimeLimit(), 60.0f) * 2.0f + 60.0f;
    float t = 0;
    int misses = 0;
    // Each pass stands for 0.4 s; a help page counts as a whole second, which bounds a scene that
    // keeps showing them.
    while (field.IsActive() && !field.IsLevelComplete() && t < limit) {
        if (HandleWindow()) {  // the scene's help pages
            t += 1.0f;
            continue;
        }
        CHObjectEntity* next = nullptr;
        // Targets are taken in their list order; the first one not struck with a visible, untaken
        // object of its name is clicked.
        for (const STargetInfo& target : field.GetTargets()) {
            if (target.struck)
                continue;
            for (CHObjectEntity* object : field.GetObjects()) {
                if (object->objectName == target.name && !object->IsTaken() && object->visible) {
                    next = object;
                    break;
                }
            }
            if (next)
                break;
        }
        float x = 0, y = 0;
        if (next && FindClickPoint(field, *next, x, y)) {
            Click(x, y);
            // misses adds up over the whole scene, so the problem is recorded once, at the
            // twentieth click that took nothing.
            if (!next->IsTaken() && ++misses == 20)
                Fail("objects of a hidden scene did not take the bot's clicks");
        }
        Steps(0.4f);
        t += 0.4f;
    }
    // Every object found: a minigame zone, when the scene has one, is entered as a player would.
    for (float wait = 0; wait < 3.0f && field.IsActive() && !field.IsLevelComplete(); wait += kFrame)
        Step();
    // MINIGAME is pressed only when the scene is still active and complete after up to 3 s of
    // unscaled frames.
    if (field.IsActive() && field.IsLevelComplete())
        field.OnPress("MINIGAME");
}

void CSoakRun::PlayZoneMinigame(CPlayScreen& play)
{
    // Only a pressed zone starts the minigame's intro; any other end of the scene goes on without waiting here.
    while (play.GetTimerKind() == CPlayScreen::kMinigameIntro && !play.GetMinigameScreen())
        Step();
    // No minigame screen means the scene ended some other way, and nothing is left to do.
    auto* screen = dynamic_cast<CTheGameScreen*>(play.GetMinigameScreen());
    if (!screen)
        return;
    CManagePanel* bar = play.GetLevelScreen() ? play.GetLevelScreen()->managePanel.Get() : nullptr;
    // The run allows twice the charge that SKIP needs before it records a failure.
    const float limit = CManagePanel::kSkipNeeded * 2;
    float t = 0;
    for (; t < limit && play.GetMinigameScreen() == screen; t += kFrame) {
        if (HandleWindow())
            continue;
        CSkipButton* skip = bar ? bar->skipButton.Get() : nullptr;
        // SKIP is clicked only when charged and only while the minigame is not already finishing,
        // so a finish under way is not interrupted.
        if (skip && skip->IsCharged() && play.GetPending() != CPlayScreen::kMinigameFinished)
            Click(skip->GetAbsX(), skip->GetAbsY());
        Step();
    }
    if (t >= limit)
        Fail("the minigame of a scene's zone did not end by SKIP");
    else if (options.verbose)
        std::printf("  the zone's minigame was skipped after %.1f s\n", t);
}

void CSoakRun::Check(const SRow& row)
{
    // The order matters: the level's figures first, then the new log errors, then the profile
    // saved and read back from disk.
    for (const std::string& problem : checks.AfterLevel(row.kind, row.frameEntities, row.residentMb))
        Fail(problem);
    if (std::string errors = checks.NewErrors(); !errors.empty())
        Fail(errors);
    // The profile is saved when a level ends; what is on disk must read back.
    manager->SaveAllPlayers();
    if (std::string problem = CSoakChecks::ReloadProfiles(manager->GetSaveFolder(), kPlayerName, player->level);
        !problem.empty())
        Fail("profile: " + problem);
}

void CSoakRun::PrintRow(const SRow& row) const
{
    // The row was pushed before this call, so rows.size() is its number, counting from 1.
    std::printf("%4zu %5d %-12s %5d %-9s %8.1f %8.3f %8d %6d %8.1f\n", rows.size(), row.level, row.kind.c_str(),
                row.lives, row.result.c_str(), row.gameTime, row.wallTime, row.entities, row.frameEntities, row.residentMb);
    std::fflush(stdout);
}

}  // namespace Soak

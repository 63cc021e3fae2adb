/** @file ConsoleBindings.cpp The game's console functions: going to a level, ending it, giving counters, reading progress, opening maps. */
#include "app/ConsoleBindings.h"

#include "app/CGameApp.h"
#include "manager/CGameManager.h"
#include "hud/CTopPanel.h"
#include "maps/MapLinks.h"
#include "play/CPlayBGScreen.h"
#include "play/CPlayScreen.h"
#include "play/PlayHelpers.h"

#include "Engine/CScreenEntity.h"
#include "Engine/EntityManager.h"
#include "Engine/Script/CScriptHost.h"

#include <algorithm>
#include <vector>

namespace TarnFramework {

namespace {

using Brannok::ScriptCall;
using Brannok::ScriptValue;
using A = Brannok::ScriptArg;

// The largest amount one command may give or take, also the ceiling for power-up charges.
constexpr int kMaxGift = 1000000;

// Returns the current player, or null after marking the call failed.
std::shared_ptr<SPlayerInfo> PlayerOrFail(CGameManager& manager, ScriptCall& call)
{
    auto player = manager.GetCurrentPlayer();
    if (!player)
        call.Fail("there is no current player");
    return player;
}

// Whatever stands on the screen goes; a level in play is left without being kept for Continue.
void ClearStage(CGameApp& app)
{
    CGameManager& manager = *app.gameManager;
    // A play screen goes at once with its background, as one that failed to start does.
    if (auto* play = dynamic_cast<CPlayScreen*>(manager.GetPlayScreen())) {
        // The play screen is detached from the manager before it is killed, so the manager no
        // longer reports it as the running one.
        manager.SetPlayScreen(nullptr);
        if (play->GetBackgroundScreen())
            play->GetBackgroundScreen()->Kill();
        play->Kill();
    }
    if (!app.entities)
        return;
    // Iterates a copy of the list, so killing screens cannot disturb the loop; only parentless,
    // still-alive screen entities are killed.
    const std::vector<Brannok::CEntity*> all = app.entities->GetEntities();
    for (Brannok::CEntity* e : all)
        if (!e->parent && !e->dead && dynamic_cast<Brannok::CScreenEntity*>(e))
            e->Kill();
}

// Returns true once the play screen is created and adopted; on any failure the call is marked
// failed and false is returned.
bool StartLevel(CGameApp& app, int number, ScriptCall& call)
{
    CGameManager& manager = *app.gameManager;
    auto player = PlayerOrFail(manager, call);
    if (!player)
        return false;
    // Numbers run from 1: with 30 levels, 0 and 31 are refused before anything on screen changes.
    if (number < 1 || number > manager.GetLevelCount()) {
        call.Fail("the campaign has levels 1 to " + std::to_string(manager.GetLevelCount()));
        return false;
    }
    // The stage is cleared only after the checks, so a refused call leaves the current screen in
    // place.
    ClearStage(app);
    // A level kept for Continue would be restored instead of the one asked for.
    player->fieldRecord.reset();
    player->fieldKind = 0;
    // SetLevel comes before LoadTempData and TryCreate in this order.
    manager.SetLevel(number);
    manager.LoadTempData();
    CPlayScreen* play = CPlayScreen::TryCreate();
    // When the level cannot be read the world map is opened, so the stage cleared above is not
    // left empty.
    if (!play) {
        call.Fail("level " + std::to_string(number) + " cannot be read (see the log)");
        OpenMapScreen(CPlayScreen::kMapLayer);
        return false;
    }
    play->SetLayer(1);
    PlayHelpers::AdoptEntity(play);
    return true;
}

CPlayScreen* RunningLevel(CGameManager& manager, ScriptCall& call)
{
    // Fails and returns null when the play screen is missing, dead, has no level screen or has
    // finished its level; the result is also null if the call had already failed earlier.
    auto* play = dynamic_cast<CPlayScreen*>(manager.GetPlayScreen());
    if (!play || play->dead || !play->GetLevelScreen() || play->IsLevelFinished())
        call.Fail("no level is running");
    return call.error.empty() ? play : nullptr;
}

// A counter of both the running level and the profile, so the HUD and the save agree.
void Give(CGameManager& manager, SPlayerInfo& player, const std::string& kind, int count, ScriptCall& call)
{
    STempData& temp = manager.GetTempData();
    // Sums are formed in long long and clamped to 0..most for the level and the profile
    // separately: with 5 coins and a count of -10 both become 0.
    const auto add = [count](int32_t& level, int32_t& kept, int most) {
        level = static_cast<int32_t>(std::clamp<long long>(0LL + level + count, 0, most));
        kept = static_cast<int32_t>(std::clamp<long long>(0LL + kept + count, 0, most));
    };
    if (kind == "coins")
        add(temp.coins, player.coins, CGameManager::kMaxResource);
    else if (kind == "corals")
        add(temp.corals, player.corals, CGameManager::kMaxResource);
    else if (kind == "jewels")
        add(temp.jewels, player.jewels, CGameManager::kMaxResource);
    else if (kind == "lives")
        add(temp.lives, player.lives, CGameManager::kMaxLives);
    else if (kind == "score") {
        add(temp.score, player.score, CGameManager::kMaxScore);
        // committedScore follows score so the profile's two score fields agree after a gift.
        player.committedScore = player.score;
    } else
        call.Fail("the kind is coins, corals, jewels, lives or score, not " + kind);
}

ScriptValue Progress(const CGameManager& manager, const SPlayerInfo& p)
{
    // Scalars go in by name, power-up charges and fish counts as lists in slot order, and tools by
    // name.
    ScriptValue t = ScriptValue::Table();
    t.Set("name", ScriptValue::Str(p.name));
    t.Set("level", ScriptValue::Int(p.level));
    t.Set("localmap", ScriptValue::Int(p.localMap));
    t.Set("score", ScriptValue::Int(p.score));
    t.Set("lives", ScriptValue::Int(p.lives));
    t.Set("coins", ScriptValue::Int(p.coins));
    t.Set("corals", ScriptValue::Int(p.corals));
    t.Set("jewels", ScriptValue::Int(p.jewels));
    // timed is true when untimed is 0.
    t.Set("timed", ScriptValue::Bool(p.untimed == 0));
    t.Set("worldmap", ScriptValue::Bool(p.worldMap != 0));
    t.Set("inlevel", ScriptValue::Bool(p.fieldKind != 0));
    ScriptValue powerups = ScriptValue::Table();
    for (int32_t charge : p.powerupSlots)
        powerups.Append(ScriptValue::Int(charge));
    t.Set("powerups", std::move(powerups));
    ScriptValue fish = ScriptValue::Table();
    for (int32_t count : p.fish)
        fish.Append(ScriptValue::Int(count));
    t.Set("fish", std::move(fish));
    ScriptValue tools = ScriptValue::Table();
    // Tools appear only for ids below both the manager's count and kToolCount, with a known record
    // and a count of at least 0.
    for (int id = 0; id < std::min(manager.GetToolCount(), kToolCount); ++id)
        if (auto info = manager.GetTool(id); info && p.tools[static_cast<size_t>(id)] >= 0)
            tools.Set(info->name, ScriptValue::Int(p.tools[static_cast<size_t>(id)]));
    t.Set("tools", std::move(tools));
    return t;
}

void BindLevels(Brannok::CScriptHost& host, CGameApp& app)
{
    // Lambdas capturing manager keep the one current at binding; those capturing app read
    // app.gameManager at each call.
    CGameManager& manager = *app.gameManager;
    host.Bind({"game", "level", {{A::Integer, "number"}}, "starts a level of the campaign for the current player",
               [&app](ScriptCall& call) { StartLevel(app, static_cast<int>(call.Int(0)), call); }});
    host.Bind({"game", "win", {}, "wins the running level the way its own skip does", [&manager](ScriptCall& call) {
                   // win only raises skipRequest on the manager and changes nothing itself.
                   if (RunningLevel(manager, call))
                       manager.skipRequest = true;
               }});
    host.Bind({"game", "lose", {}, "loses a life on the running level (the game ends with none left)",
               [&manager](ScriptCall& call) {
                   CPlayScreen* play = RunningLevel(manager, call);
                   if (!play)
                       return;
                   // With lives left a life goes as on a time-out; with none, the game ends.
                   if (manager.GetTempData().lives != 0)
                       play->OnLifeLost("TIME_OUT");
                   else
                       play->OnGameOver();
               }});
    host.Bind({"game", "skip", {}, "leaves the running level unplayed and starts the next one",
               [&app, &manager](ScriptCall& call) {
                   auto player = PlayerOrFail(manager, call);
                   // The next level is capped at the last: at level 12 of 12, skip starts 12
                   // again.
                   if (player && RunningLevel(manager, call))
                       StartLevel(app, std::min(player->level + 1, manager.GetLevelCount()), call);
               }});
    host.Bind({"game", "map", {}, "opens the world map", [&app](ScriptCall& call) {
                   // Needs a current player; the stage is cleared before the map opens, and a
                   // failed open is reported.
                   if (!PlayerOrFail(*app.gameManager, call))
                       return;
                   ClearStage(app);
                   if (!OpenMapScreen(CPlayScreen::kMapLayer))
                       call.Fail("the world map cannot be opened");
               }});
    host.Bind({"game", "localmap", {{A::Integer, "number", true}},
               "opens the player's local map, or the numbered one", [&app](ScriptCall& call) {
                   CGameManager& m = *app.gameManager;
                   if (!PlayerOrFail(m, call))
                       return;
                   // The number is optional; an unknown one fails before anything changes, a known
                   // one becomes the player's local map before the stage is cleared.
                   if (call.Has(0)) {
                       if (!m.GetLocalMap(static_cast<int>(call.Int(0))))
                           return call.Fail("the campaign has local maps 1 to " + std::to_string(m.GetLocalMapCount()));
                       m.SetLocalMap(static_cast<int>(call.Int(0)));
                   }
                   ClearStage(app);
                   m.LoadTempData();
                   if (!OpenLocalMapScreen(CPlayScreen::kMapLayer))
                       call.Fail("the local map cannot be opened");
               }});
}

void BindCounters(Brannok::CScriptHost& host, CGameApp& app)
{
    CGameManager& manager = *app.gameManager;
    host.Bind({"game", "give", {{A::String, "kind"}, {A::Integer, "count"}},
               "gives coins, corals, jewels, lives or score (a negative count takes)", [&manager](ScriptCall& call) {
                   auto player = PlayerOrFail(manager, call);
                   if (!player)
                       return;
                   // The count is checked against plus or minus kMaxGift before Give; the profile
                   // is saved and the top panels refreshed only when Give did not fail.
                   if (call.Int(1) < -kMaxGift || call.Int(1) > kMaxGift)
                       return call.Fail("at most " + std::to_string(kMaxGift) + " at a time");
                   Give(manager, *player, call.Str(0), static_cast<int>(call.Int(1)), call);
                   if (!call.error.empty())
                       return;
                   manager.SaveAllPlayers();
                   CTopPanel::RefreshAll();
               }});
    host.Bind({"game", "charge", {{A::Integer, "slot"}, {A::Integer, "count"}},
               "adds charges to an open power-up slot (1 to 5)", [&manager](ScriptCall& call) {
                   auto player = PlayerOrFail(manager, call);
                   if (!player)
                       return;
                   const long long slot = call.Int(0);
                   if (slot < 1 || slot > kPowerupSlots)
                       return call.Fail("the slots are 1 to " + std::to_string(kPowerupSlots));
                   const size_t i = static_cast<size_t>(slot - 1);
                   int32_t& level = manager.GetTempData().powerupSlots[i];
                   int32_t& kept = player->powerupSlots[i];
                   // A slot with a negative charge, in the level or the profile, counts as not
                   // open.
                   if (level < 0 || kept < 0)
                       return call.Fail("slot " + std::to_string(slot) + " is not open yet");
                   // The count is clamped to plus or minus kMaxGift and each result to
                   // 0..kMaxGift: 3 charges and a count of -5 give 0.
                   const long long count = std::clamp<long long>(call.Int(1), -kMaxGift, kMaxGift);
                   level = static_cast<int32_t>(std::clamp<long long>(level + count, 0, kMaxGift));
                   kept = static_cast<int32_t>(std::clamp<long long>(kept + count, 0, kMaxGift));
                   manager.SaveAllPlayers();
               }});
    host.Bind({"game", "tool", {{A::String, "name"}, {A::Integer, "parts", true}},
               "gives a tool (by its name in tools.xml) and adds parts to it", [&manager](ScriptCall& call) {
                   auto player = PlayerOrFail(manager, call);
                   if (!player)
                       return;
                   // The first tool whose name matches gets the parts, 0 by default, in both the
                   // level and the profile.
                   for (int id = 0; id < std::min(manager.GetToolCount(), kToolCount); ++id) {
                       auto info = manager.GetTool(id);
                       if (!info || info->name != call.Str(0))
                           continue;
                       const long long parts = std::clamp<long long>(call.Int(1, 0), 0, kMaxGift);
                       // A negative count is raised to 0 before adding, so an unowned tool at -1
                       // given 2 parts ends with 2, and with 0 parts it becomes owned with none.
                       for (int32_t* count : {&manager.GetTempData().tools[static_cast<size_t>(id)],
                                              &player->tools[static_cast<size_t>(id)]})
                           *count = static_cast<int32_t>(std::max(*count, 0) + parts);
                       manager.SaveAllPlayers();
                       return;
                   }
                   // Reached only when no id matched the name.
                   call.Fail("no tool named " + call.Str(0));
               }});
    host.Bind({"game", "fish", {{A::Integer, "kind"}}, "puts a fish of the kind (0 to 8) in the aquarium",
               [&manager](ScriptCall& call) {
                   auto player = PlayerOrFail(manager, call);
                   if (!player)
                       return;
                   const long long kind = call.Int(0);
                   if (kind < 0 || kind >= kFishKinds)
                       return call.Fail("the kinds are 0 to " + std::to_string(kFishKinds - 1));
                   // AddFish fails when the kind is full; only after it succeeds is the fish added
                   // to the level's data and the profiles saved.
                   if (!manager.AddFish(static_cast<int>(kind)))
                       return call.Fail("the aquarium holds " + std::to_string(CGameManager::kMaxFishPerKind) +
                                        " of each kind");
                   manager.AddFishToTemp(static_cast<int>(kind));
                   manager.SaveAllPlayers();
               }});
    host.Bind({"game", "player", {{A::String, "name"}}, "makes the named player current, creating a new one",
               [&manager](ScriptCall& call) {
                   // An existing player of that name is reused; a name CreatePlayer rejects fails
                   // the call and leaves the current player unchanged.
                   auto player = manager.FindPlayer(call.Str(0));
                   if (!player)
                       player = manager.CreatePlayer(call.Str(0));
                   if (!player)
                       return call.Fail("\"" + call.Str(0) + "\" is not a name a player can have");
                   manager.SetCurrentPlayer(player);
                   manager.LoadTempData();
                   manager.SaveAllPlayers();
               }});
    host.Bind({"game", "progress", {}, "the current player's progress as a table", [&manager](ScriptCall& call) {
                   // Without a current player only the failure comes back.
                   if (auto player = PlayerOrFail(manager, call))
                       call.Return(Progress(manager, *player));
               }});
}

}  // namespace

void BindGameFunctions(Brannok::CScriptHost& host, CGameApp& app)
{
    // Binds nothing without a game manager, since every function dereferences it; the fps function
    // reads app.gameManager at each call.
    if (!app.gameManager)
        return;
    BindLevels(host, app);
    BindCounters(host, app);
    // The overlay's flag lives with the game, but a console user looks for it with the engine's.
    host.Bind({"engine", "fps", {{A::Boolean, "on"}}, "shows or hides the frame-rate overlay",
               [&app](ScriptCall& call) { app.gameManager->showFps = call.Bool(0); }});
}

}  // namespace TarnFramework

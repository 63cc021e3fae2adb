/** @file EngineBindings.cpp The engine's console functions: entities, time scale, screenshots, the log, sound and movies. */
#include "Engine/Script/EngineBindings.h"

#include "Engine/AudioManager.h"
#include "Engine/CEngine.h"
#include "Engine/CEntity.h"
#include "Engine/CLog.h"
#include "Engine/CMovieEntity.h"
#include "Engine/CMusicTrack.h"
#include "Engine/EntityManager.h"
#include "Engine/Script/CScriptHost.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <typeinfo>

namespace Brannok {

namespace {

// Upper bound for engine.timescale; the range is closed at both ends, so 0 (stopped) and 10 are
// accepted.
constexpr float kMaxTimeScale = 10;
// Upper bound for movie.speed; unlike the time scale its lower end is open, so 0 is refused while
// 8 is accepted.
constexpr float kMaxMovieSpeed = 8;
constexpr float kMovieLayer = 900;
// Name of each movie that movie.play creates; the handle then keeps the full name read back from
// the entity once it has a parent.
constexpr const char* kMovieName = "ConsoleMovie";

using A = ScriptArg;

// Uses typeid on a reference to a polymorphic entity, so it names the most derived class. On a
// failed demangle it falls back to the raw mangled name.
std::string ClassName(const CEntity& entity)
{
    const char* raw = typeid(entity).name();
    int status = 0;
    // With a null buffer the demangler allocates the result itself, and status 0 alone means
    // success; the result is released with free below.
    char* plain = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : raw;
    std::free(plain);
    // Namespaces say nothing a console user needs.
    const size_t colon = name.rfind("::");
    // rfind strips every namespace level at once: "Brannok::CMovieEntity" becomes "CMovieEntity",
    // and a name without "::" comes back whole.
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Builds the table engine.find returns, with absolute position, alpha and depth, the effective
// layer, and states that take the parent chain into account.
ScriptValue Describe(const CEntity& e)
{
    ScriptValue t = ScriptValue::Table();
    t.Set("name", ScriptValue::Str(e.GetFullName()));
    t.Set("class", ScriptValue::Str(ClassName(e)));
    t.Set("x", ScriptValue::Num(e.GetAbsX()));
    t.Set("y", ScriptValue::Num(e.GetAbsY()));
    t.Set("alpha", ScriptValue::Num(e.GetAbsAlpha()));
    t.Set("layer", ScriptValue::Num(e.GetEffectiveLayer()));
    t.Set("depth", ScriptValue::Num(e.GetAbsDepth()));
    // Visible only when the entity's own flag is set and nothing in its chain hides it.
    t.Set("visible", ScriptValue::Bool(e.visible && !e.IsHiddenInChain()));
    t.Set("paused", ScriptValue::Bool(e.IsPausedInChain()));
    t.Set("active", ScriptValue::Bool(e.active != 0));
    t.Set("dead", ScriptValue::Bool(e.dead != 0));
    t.Set("children", ScriptValue::Int(static_cast<long long>(e.children.size())));
    return t;
}

// The console's movie is found again by name each call: the screen it plays on may have closed.
CMovieEntity* ConsoleMovie(CEngine& engine, const std::string& fullName)
{
    // With no entity manager, or an empty handle (nothing played, a failed play, or after stop),
    // no lookup is made.
    if (!engine.entities || fullName.empty())
        return nullptr;
    // The cast rejects another kind of entity found under the same name, and a movie found but
    // already dead counts as absent.
    auto* movie = dynamic_cast<CMovieEntity*>(engine.entities->Find(fullName));
    return movie && !movie->dead ? movie : nullptr;
}

// Every lambda captures the engine by reference, so the engine has to outlive the host's bindings.
void BindEngine(CScriptHost& host, CEngine& engine)
{
    host.Bind({"engine", "timescale", {{A::Number, "scale", true}},
               "reads or sets how fast game time runs (1 normal, 0 stopped)", [&engine](ScriptCall& call) {
                   // Has is false both for a missing argument and for nil, so timescale() and
                   // timescale(nil) only read.
                   if (call.Has(0)) {
                       const double scale = call.Num(0);
                       // The negated test also refuses NaN, since every comparison with NaN is
                       // false: 10 passes, 10.5 and NaN fail.
                       if (!(scale >= 0 && scale <= kMaxTimeScale))
                           return call.Fail("the scale must lie between 0 and " + std::to_string(int(kMaxTimeScale)));
                       engine.timeScale = static_cast<float>(scale);
                   }
                   // Returns the value now in effect, read back from the float field, whether or
                   // not it was just set.
                   call.Return(ScriptValue::Num(engine.timeScale));
               }});
    host.Bind({"engine", "screenshot", {}, "saves the next picture as shotNNN.bmp in the save folder",
               [&engine](ScriptCall&) {
                   // Without the graphics system the call does nothing and raises no error.
                   if (engine.hge)
                       engine.hge->System_Snapshot();
               }});
    host.Bind({"engine", "count", {{A::String, "class", true}},
               "counts live entities by class: a table of all, or the number of one class",
               [&engine](ScriptCall& call) {
                   // The map keeps class names sorted, and operator[] starts each new class at 0
                   // before the increment.
                   std::map<std::string, long long> counts;
                   if (engine.entities)
                       for (const CEntity* e : engine.entities->GetEntities())
                           if (!e->dead)
                               ++counts[ClassName(*e)];
                   if (call.Has(0)) {
                       // The name must match the demangled, namespace-free form ClassName gives,
                       // e.g. "CMovieEntity"; an unknown class gives 0, not nil.
                       auto found = counts.find(call.Str(0));
                       return call.Return(ScriptValue::Int(found == counts.end() ? 0 : found->second));
                   }
                   ScriptValue table = ScriptValue::Table();
                   for (const auto& [name, count] : counts)
                       table.Set(name, ScriptValue::Int(count));
                   call.Return(std::move(table));
               }});
    host.Bind({"engine", "find", {{A::String, "fullname"}},
               "an entity by full name (Screen.Child): position, alpha, layer and state, or nil",
               [&engine](ScriptCall& call) {
                   // A missing manager and an unknown name both return nil, since a default
                   // ScriptValue has kind Nil; a dead entity is still described, with dead set to
                   // true.
                   const CEntity* e = engine.entities ? engine.entities->Find(call.Str(0)) : nullptr;
                   call.Return(e ? Describe(*e) : ScriptValue());
               }});
    host.Bind({"engine", "log", {{A::String, "text"}, {A::String, "level", true}},
               "writes a row to Log.html (level info, warning or error)", [](ScriptCall& call) {
                   // An omitted or nil level means info; the match is exact, so "Info" falls
                   // through to the error.
                   const std::string level = call.Has(1) ? call.Str(1) : "info";
                   if (level == "info")
                       GetLog().Info(call.Str(0));
                   else if (level == "warning")
                       GetLog().Warning(call.Str(0));
                   else if (level == "error")
                       GetLog().Error(call.Str(0));
                   else
                       call.Fail("the level is info, warning or error, not " + level);
               }});
}

void BindSound(CScriptHost& host, CEngine& engine)
{
    host.Bind({"sound", "play", {{A::String, "name"}, {A::Boolean, "loop", true}},
               "plays a registered sound (BtnPress, LvlCompl, ...)", [&engine](ScriptCall& call) {
                   // Checks the name first, so an unknown sound fails with a message; with no
                   // audio at all the same message is given.
                   if (!engine.audio || !engine.audio->FindSound(call.Str(0)))
                       return call.Fail("no sound named " + call.Str(0));
                   // Bool falls back to false, so leaving out loop passes false.
                   engine.audio->PlaySound(call.Str(0), call.Bool(1));
               }});
    host.Bind({"sound", "stop", {{A::String, "name"}}, "stops a registered sound", [&engine](ScriptCall& call) {
                   if (!engine.audio || !engine.audio->FindSound(call.Str(0)))
                       return call.Fail("no sound named " + call.Str(0));
                   engine.audio->StopSound(call.Str(0));
               }});
    host.Bind({"sound", "music", {{A::String, "name"}}, "fades in a registered music track, looping",
               [&engine](ScriptCall& call) {
                   if (!engine.audio || !engine.audio->FindMusic(call.Str(0)))
                       return call.Fail("no music named " + call.Str(0));
                   // The second argument is always true, so music started here always loops.
                   engine.audio->PlayMusic(call.Str(0), true);
               }});
    host.Bind({"sound", "stopmusic", {}, "fades out the music that plays", [&engine](ScriptCall&) {
                   // Neither missing audio nor missing music is an error; both end silently.
                   if (!engine.audio)
                       return;
                   if (const CMusicTrack* current = engine.audio->GetCurrentMusic())
                       engine.audio->StopMusic(current->GetName(), true);
               }});
    host.Bind({"sound", "volume", {{A::Number, "sound", true}, {A::Number, "music", true}},
               "reads or sets the sound and music volumes (0 to 1)", [&engine](ScriptCall& call) {
                   if (!engine.audio)
                       return call.Fail("there is no audio");
                   // Both volumes are checked before either is set, so volume(0.5, 2) changes
                   // nothing; the negated test also refuses NaN.
                   for (size_t i = 0; i < 2; ++i)
                       if (call.Has(i) && !(call.Num(i) >= 0 && call.Num(i) <= 1))
                           return call.Fail("a volume lies between 0 and 1");
                   if (call.Has(0))
                       engine.audio->SetSoundVolume(static_cast<float>(call.Num(0)));
                   if (call.Has(1))
                       engine.audio->SetMusicVolume(static_cast<float>(call.Num(1)));
                   // Two results, sound then music, read after any change, so volume() alone only
                   // reports.
                   call.Return(ScriptValue::Num(engine.audio->GetSoundVolume()));
                   call.Return(ScriptValue::Num(engine.audio->GetMusicVolume()));
               }});
}

void BindMovie(CScriptHost& host, CEngine& engine)
{
    // The full name of the console's movie, shared by every movie lambda; empty means none, and it
    // lives as long as any binding holding a copy.
    auto handle = std::make_shared<std::string>();
    // Fails the call and returns null when no movie is found, so each caller must stop on null.
    const auto running = [&engine, handle](ScriptCall& call) -> CMovieEntity* {
        CMovieEntity* movie = ConsoleMovie(engine, *handle);
        if (!movie)
            call.Fail("no movie is playing");
        return movie;
    };
    host.Bind({"movie", "play", {{A::String, "file"}, {A::Boolean, "loop", true}, {A::String, "screen", true}},
               "plays an Ogg Theora file (data\\Video\\intro.ogg) on the top screen or the named one",
               [&engine, handle](ScriptCall& call) {
                   if (!engine.entities)
                       return call.Fail("there are no entities yet");
                   // Only one console movie exists at a time: an earlier one is killed first, even
                   // if the new one then fails.
                   if (CMovieEntity* old = ConsoleMovie(engine, *handle))
                       old->Kill();
                   // Without a screen argument the top screen is used, which may be null; the
                   // movie then has no parent and the offsets below count as 0.
                   CEntity* screen = call.Has(2) ? engine.entities->Find(call.Str(2)) : engine.entities->GetTopScreen();
                   // Only an explicitly named screen that is not found fails; by then any earlier
                   // movie has already been killed.
                   if (call.Has(2) && !screen)
                       return call.Fail("no screen named " + call.Str(2));
                   auto* movie = new CMovieEntity();
                   movie->name = kMovieName;
                   // The position is local to the parent, so the screen's offset is subtracted: an
                   // 800-wide picture with the screen at x 100 gives local x 300.
                   movie->SetParent(screen);
                   // Drawn at the middle of the picture wherever the screen stands.
                   movie->SetPosition(engine.screenWidth / 2 - (screen ? screen->GetAbsX() : 0),
                                      engine.screenHeight / 2 - (screen ? screen->GetAbsY() : 0));
                   movie->SetLayer(kMovieLayer);
                   movie->SetRepeat(call.Bool(1));
                   engine.entities->AddEntity(movie);
                   movie->PlayMovie(call.Str(0));
                   // A file that does not start is removed again and the handle cleared, so later
                   // calls report that no movie is playing.
                   if (!movie->IsPlaying()) {
                       movie->Kill();
                       handle->clear();
                       return call.Fail("cannot play " + call.Str(0) + " (see the log)");
                   }
                   *handle = movie->GetFullName();
                   // Returns the full name, which is stored in the handle only after a successful
                   // start.
                   call.Return(ScriptValue::Str(*handle));
               }});
    // Never fails: it clears the handle even when no movie was found.
    host.Bind({"movie", "stop", {}, "stops the console's movie and removes it", [&engine, handle](ScriptCall&) {
                   if (CMovieEntity* movie = ConsoleMovie(engine, *handle)) {
                       movie->StopMovie();
                       movie->Kill();
                   }
                   handle->clear();
               }});
    host.Bind({"movie", "pause", {}, "holds the movie on its picture", [running](ScriptCall& call) {
                   if (CMovieEntity* movie = running(call))
                       movie->Pause();
               }});
    host.Bind({"movie", "resume", {}, "goes on after a pause", [running](ScriptCall& call) {
                   if (CMovieEntity* movie = running(call))
                       movie->Resume();
               }});
    host.Bind({"movie", "speed", {{A::Number, "factor", true}}, "reads or sets the playing speed (1 as recorded)",
               [running](ScriptCall& call) {
                   CMovieEntity* movie = running(call);
                   if (!movie)
                       return;
                   if (call.Has(0)) {
                       // The speed must lie in (0, 8]: 0 and NaN are refused, 8 is accepted.
                       if (!(call.Num(0) > 0 && call.Num(0) <= kMaxMovieSpeed))
                           return call.Fail("the speed lies above 0 and at most " + std::to_string(int(kMaxMovieSpeed)));
                       movie->speed = static_cast<float>(call.Num(0));
                   }
                   call.Return(ScriptValue::Num(movie->speed));
               }});
    host.Bind({"movie", "position", {}, "seconds played and whether it plays, is paused or has ended",
               [&engine, handle](ScriptCall& call) {
                   // Looks the movie up directly instead of through running, so with no movie it
                   // returns 0 and "none" rather than failing.
                   CMovieEntity* movie = ConsoleMovie(engine, *handle);
                   call.Return(ScriptValue::Num(movie ? movie->time : 0));
                   // The checks run in this order, so a movie that is no longer playing reports
                   // "ended" even when its paused flag is set.
                   call.Return(ScriptValue::Str(!movie              ? "none"
                                                : !movie->IsPlaying() ? "ended"
                                                : movie->paused       ? "paused"
                                                                      : "playing"));
               }});
}

}  // namespace

// Each group registers under its own table name, so these full names do not clash; a later Bind
// with the same full name would replace one.
void BindEngineFunctions(CScriptHost& host, CEngine& engine)
{
    BindEngine(host, engine);
    BindSound(host, engine);
    BindMovie(host, engine);
}

}  // namespace Brannok

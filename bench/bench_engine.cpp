/** @file bench_engine.cpp Per-frame cost of the engine: many live particles, and hundreds of widgets under the cursor. */
#include "Engine/CButtonEntity.h"
#include "Engine/CButtonListener.h"
#include "Engine/CEngine.h"
#include "Engine/CLog.h"
#include "Engine/CParticleEntity.h"
#include "Engine/EntityManager.h"
#include "Engine/MessageBox.h"
#include "Engine/Paths.h"
#include "hgeEmitter.h"
#include "hgeQuadSprite.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

// A headless engine in a scratch folder, as the game would run it, minus the window.
class HeadlessEngine {
public:
    HeadlessEngine()
    {
        // The trailing slash matters because every later path is made by plain string
        // concatenation, so folder + "home" gives ".../marelune-bench/home" and not
        // ".../marelune-benchhome".
        folder = (std::filesystem::temp_directory_path() / "marelune-bench").string() + "/";
        std::filesystem::create_directories(folder + "game/data");
        Brannok::Paths::SetSaveRoots({folder + "home"});
        Brannok::Paths::SetGameFolder(folder + "game");
        // The log gets an empty MachineInfo, so no details of the real machine are gathered during
        // a run.
        Brannok::GetLog().SetMachineInfoSource([] { return Brannok::MachineInfo{}; });
        // Any message box is dropped without a reply, so an error report cannot stop an unattended
        // benchmark waiting for a click.
        Brannok::SetMessageBoxHandler([](const std::string&, const std::string&, Brannok::MessageIcon) {});
        system = hgeCreate(HGE_VERSION);
        // The headless flag is set before the engine is constructed and started, so the engine's
        // startup sees it.
        system->System_SetStateBool(HGE_HEADLESS, true);
        engine = std::make_unique<Brannok::CEngine>();
        engine->saveFolder = folder;
        engine->Startup();
    }
    // Teardown reverses creation: the engine goes first, then the HGE system is released, and then
    // the scratch folder is removed with everything written into it.
    ~HeadlessEngine()
    {
        engine.reset();
        system->Release();
        std::filesystem::remove_all(folder);
    }
    // One fixed step of 1/60 s, so every timed iteration does the same amount of simulated time.
    void Frame() { engine->hge->System_RunFrame(1.0f / 60.0f); }
    Brannok::EntityManager& Entities() { return *engine->entities; }

    std::string folder;
    HGE* system;
    std::unique_ptr<Brannok::CEngine> engine;
};

// A function-local static, built by whichever benchmark runs first and then shared by all of them
// until the program exits. Each benchmark must therefore remove its own entities before it
// returns.
HeadlessEngine& Engine()
{
    static HeadlessEngine instance;
    return instance;
}

hgeEmitterInfo Fountain(hgeQuadSprite* sprite)
{
    hgeEmitterInfo info;
    info.sprite = sprite;
    info.emission = 200;
    info.lifetime = -1;
    info.particleLifeMin = 1.0f;
    info.particleLifeMax = 2.0f;
    info.spread = 1.0f;
    info.speedMin = 40;
    info.speedMax = 90;
    info.gravityMin = info.gravityMax = 30;
    info.sizeStart = 1.0f;
    info.sizeEnd = 0.3f;
    info.spinStart = 1.0f;
    info.colorStart = {0.6f, 0.9f, 1.0f, 1.0f};
    info.colorEnd = {1.0f, 1.0f, 1.0f, 0.0f};
    return info;
}

void BM_LiveParticles(benchmark::State& state)
{
    HeadlessEngine& e = Engine();
    // Every emitter keeps a pointer to this stack sprite, so the systems are killed and one more
    // frame is run before the function returns.
    hgeQuadSprite sprite(0, 0, 0, 16, 16);
    std::vector<Brannok::CParticleEntity*> systems;
    for (int i = 0; i < state.range(0); ++i) {
        auto* p = new Brannok::CParticleEntity();
        p->AdoptSystem(new hgeEmitter(Fountain(&sprite)));
        // Positions are spread over a 600 x 400 box from (100, 100). For example, i = 1 gives
        // (197, 153), and i = 7 gives (100 + 679 % 600, 100 + 371 % 400) = (179, 171).
        p->SetPosition(100.0f + (i * 97) % 600, 100.0f + (i * 53) % 400);
        p->Fire();
        e.Entities().AddEntity(p);
        systems.push_back(p);
    }
    for (int warm = 0; warm < 150; ++warm)  // let the fountains fill up
        e.Frame();
    // Live particles are counted once, after the warm-up frames and before timing, and the count
    // is reused for the per-particle rate.
    int alive = 0;
    for (auto* p : systems)
        alive += p->system ? p->system->GetParticlesAlive() : 0;
    for (auto _ : state)
        e.Frame();
    state.counters["particles"] = alive;
    // Rate with kInvert gives seconds per particle-frame. For example, 1000 particles over 100
    // iterations in 0.5 s is a rate of 200000 per second, which inverts to 5 us.
    state.counters["time_per_particle"] =
        benchmark::Counter(static_cast<double>(alive) * state.iterations(), benchmark::Counter::kIsRate |
                                                                                benchmark::Counter::kInvert);
    // The systems are killed and one more frame is run, so the next benchmark on the shared engine
    // does not start with them still in place.
    for (auto* p : systems)
        p->Kill();
    e.Frame();
}
BENCHMARK(BM_LiveParticles)->Arg(1)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

// A listener whose handlers do nothing, so the measurement covers the engine's hit test and hover
// and not any reaction to a press.
class Silent : public Brannok::CButtonListener {
    void OnPress(const std::string&) override {}
    void OnRelease(const std::string&) override {}
};

// Hundreds of stacked buttons under the cursor: each frame finds the one on top.
void BM_WidgetsUnderCursor(benchmark::State& state)
{
    HeadlessEngine& e = Engine();
    Silent listener;
    std::vector<Brannok::CButtonEntity*> buttons;
    for (int i = 0; i < state.range(0); ++i) {
        auto* b = new Brannok::CButtonEntity("b" + std::to_string(i), &listener);
        // The offsets stay under 20 and 15 px against a 200 x 150 rectangle, so the buttons
        // overlap heavily over the cursor's path.
        b->SetPosition(300.0f + (i % 20), 200.0f + (i % 15));
        b->SetRect(200, 150);
        // With i % 7 there are only seven layers, so many buttons share a layer.
        b->SetLayer(1.0f + static_cast<float>(i % 7));
        e.Entities().AddEntity(b);
        buttons.push_back(b);
    }
    hgeInputEvent move;
    move.type = INPUT_MOUSEMOVE;
    // One untimed frame runs first, so the buttons are in place before the first injected move.
    e.Frame();
    int frame = 0;
    for (auto _ : state) {
        move.x = 380.0f + static_cast<float>(frame++ % 20);  // wiggle, so hover changes hands
        move.y = 260.0f;
        e.system->Input_InjectEvent(move);
        e.Frame();
    }
    for (auto* b : buttons)
        b->Kill();
    e.Frame();
}
BENCHMARK(BM_WidgetsUnderCursor)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

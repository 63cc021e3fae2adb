/** @file RenderEntityTest.cpp The colour rule read back from real pixels, null drawables, particles and animation chains. */
#include "EngineTestSupport.h"

#include "Engine/CAnimEntity.h"
#include "Engine/CButtonEntity.h"
#include "Engine/CButtonListener.h"
#include "Engine/CSlCurEntity.h"
#include "Engine/CSliderEntity.h"
#include "Engine/CMultiAnimEntity.h"
#include "Engine/CParticleEntity.h"
#include "Engine/CSpriteEntity.h"
#include "Engine/CTextEntity.h"
#include "Engine/EntityManager.h"
#include "Engine/RenderColour.h"

#include "ResourceManager.h"
#include "hgeEmitter.h"
#include "hgeFrameAnimation.h"

#include <cstring>
#include <vector>

using namespace Brannok;

namespace {

// A ".psi" image: 100 particles a second for five seconds, each living one second.
std::string ParticleFile()
{
    // A zero-filled buffer of the emitter info's file size, with a few fields then set in place by
    // byte offset.
    std::string bytes(hgeEmitterInfo::kFileSize, '\0');
    // Copies the raw bytes of each value at its offset; the value's type sets how many bytes are
    // written.
    auto put = [&](size_t at, auto value) { std::memcpy(bytes.data() + at, &value, sizeof value); };
    put(4, int32_t{100});
    put(8, 5.0f);
    put(12, 1.0f);
    put(16, 1.0f);
    put(64, 1.0f);  // start size
    put(68, 1.0f);  // end size
    for (size_t at : {88u, 92u, 96u, 100u, 104u, 108u, 112u, 116u})
        put(at, 1.0f);  // white, opaque, from start to end
    return bytes;
}

// Each test writes a resource script and a particle file into its folder and starts the engine
// with that script, set in the configure step before Startup.
class RenderEntityTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        EngineTest::WriteFile(folder + "main.res", "Sprite white { rect = 0,0,20,20 resgroup = 1 }\n"
                                                   "Animation flash { rect = 0,0,8,8 frames = 4 fps = 8 }\n");
        EngineTest::WriteFile(folder + "spray.psi", ParticleFile());
        StartEngine<CEngine>([this](CEngine& e) { e.resourceScript = folder + "main.res"; });
        ASSERT_TRUE(started);
        // Startup with a script must yield a resource manager; the tests take sprites and
        // animations from it.
        ASSERT_NE(engine->resources, nullptr);
    }
};

TEST(RenderColourTest, AlphaByteIsScaledByTheAbsoluteAlphaAndTruncated)
{
    // The alpha byte 0x80 = 128 times 0.5 is 64 = 0x40; the colour bytes stay as they are.
    EXPECT_EQ(FadeColour(0x80123456, 0.5f), 0x40123456u);
    EXPECT_EQ(FadeColour(0xFF00FF00, 1.0f), 0xFF00FF00u);
    // 255 x 0.999 = 254.745, truncated to 254 = 0xFE.
    EXPECT_EQ(FadeColour(0xFFFFFFFF, 0.999f), 0xFEFFFFFFu);
    // 1 x 0.9 = 0.9, truncated to 0.
    EXPECT_EQ(FadeColour(0x01FFFFFF, 0.9f), 0x00FFFFFFu);
    EXPECT_EQ(FadeColour(0xFF000000, 2.0f), 0xFF000000u) << "no carry into a fifth byte";
}

TEST_F(RenderEntityTest, NullDrawablesDrawNothing)
{
    // Each entity has nothing to draw: no sprite, an unknown sprite, a missing font, an unknown
    // text key, a particle entity without a system, an animation entity with nothing set and an
    // empty chain.
    auto* empty = new CSpriteEntity();
    auto* unknown = new CSpriteEntity();
    unknown->SetSprite(engine->resources->GetSprite("no such sprite"));
    auto* text = new CTextEntity();
    text->SetText("NoFont", "hello", false);
    auto* missingKey = new CTextEntity();
    missingKey->SetText("NoFont", "NO_SUCH_KEY", true);
    auto* particles = new CParticleEntity();
    particles->Fire();
    auto* anim = new CAnimEntity();
    auto* chain = new CMultiAnimEntity();
    chain->Start();
    chain->Pause();
    chain->Resume();
    for (CEntity* e : std::vector<CEntity*>{empty, unknown, text, missingKey, particles, anim, chain})
        Entities().AddEntity(e);
    Step(0.01f);
    // The first step takes in the pending entities; resetting the counters makes the second step
    // count only a frame where all of them draw.
    engine->hge->Gfx_ResetStats();
    Step(0.01f);
    EXPECT_EQ(engine->hge->Gfx_GetStats().primitives, 0u);
    // With key lookup on, a missing key leaves no text to show.
    EXPECT_EQ(missingKey->GetShownText(), nullptr);
    // Starting an empty chain leaves no current animation, -1, even after pause and resume.
    EXPECT_EQ(chain->current, -1);
}

TEST_F(RenderEntityTest, SharedSpriteKeepsItsColourAndEachEntityDrawsItsOwn)
{
    hgeQuadSprite* shared = engine->resources->GetSprite("white");
    ASSERT_NE(shared, nullptr);
    auto* a = new CSpriteEntity();
    a->SetSprite(shared);
    a->colour = 0x80FF0000;
    auto* b = new CSpriteEntity();
    b->SetSprite(shared);
    // b still reads the sprite's white after a set its own colour, so a's colour never reached the
    // shared sprite.
    EXPECT_EQ(b->colour, 0xFFFFFFFFu) << "taken from the sprite";
    b->colour = 0xFF00FF00;
    Entities().AddEntity(a);
    Entities().AddEntity(b);
    Step(0.01f);
    engine->hge->Gfx_ResetStats();
    Step(0.01f);
    EXPECT_EQ(engine->hge->Gfx_GetStats().primitives, 2u) << "two quads in the frame";
    // After both draws the sprite's colour, and the colour of its vertex 3, are still white.
    EXPECT_EQ(shared->GetColour(), 0xFFFFFFFFu);
    EXPECT_EQ(shared->GetColour(3), 0xFFFFFFFFu);
}

TEST_F(RenderEntityTest, CreatedSpritesAreOwnedAndCentred)
{
    CSpriteEntity sprite;
    // Created from no texture name at 30 by 10, with the hot spot at its centre, 15 by 5.
    sprite.CreateSprite("", 0, 0, 30, 10);
    ASSERT_NE(sprite.sprite, nullptr);
    EXPECT_TRUE(sprite.ownsSprite);
    float hx, hy;
    sprite.sprite->GetHotSpot(&hx, &hy);
    EXPECT_EQ(hx, 15.0f);
    EXPECT_EQ(hy, 5.0f);
    sprite.CreateSpriteFromTexture("");
    EXPECT_EQ(sprite.sprite->GetWidth(), 1.0f);
    // Taking a sprite from the resources clears ownsSprite.
    sprite.SetSprite(engine->resources->GetSprite("white"));
    EXPECT_FALSE(sprite.ownsSprite);
}

TEST_F(RenderEntityTest, ParticleDelayRunsOutInTheRightUpdateAndStepsAreClamped)
{
    auto* fx = new CParticleEntity();
    fx->SetPosition(100, 200);
    fx->SetSystem(folder + "spray.psi", "white");
    ASSERT_NE(fx->system, nullptr);
    ASSERT_TRUE(fx->system->IsValid());
    // A 1 s delay at 0.25 s steps: three updates reach only 0.75 s, the fourth reaches 1.0 s and
    // fires.
    fx->fireDelay = 1.0f;
    fx->Fire();
    for (int i = 1; i <= 3; ++i) {
        fx->Update(0.25f);
        EXPECT_EQ(fx->system->GetAge(), -2.0f) << "still waiting after update " << i;
    }
    fx->Update(0.25f);
    EXPECT_GT(fx->system->GetParticlesAlive(), 0) << "emits in the update that reaches the delay";
    // The fourth update's 0.25 s is not passed on whole: the system advances by kMaxStep at most.
    EXPECT_FLOAT_EQ(fx->system->GetAge(), CParticleEntity::kMaxStep);
    EXPECT_EQ(fx->fireDelay, 0.0f);
    fx->Update(0.5f);
    EXPECT_FLOAT_EQ(fx->system->GetAge(), 2 * CParticleEntity::kMaxStep) << "a long frame advances 0.03 s";
    // 100 a second over 2 x 0.03 = 0.06 s gives 6 particles; the bound of 7 leaves one to spare.
    EXPECT_LE(fx->system->GetParticlesAlive(), 7) << "no burst: 100 a second over 0.06 s";

    float px, py;
    fx->system->GetPosition(&px, &py);
    EXPECT_EQ(px, 100.0f);
    // Moving and scaling the entity reach its system at once, with no update in between.
    fx->SetX(150);
    fx->system->GetPosition(&px, &py);
    EXPECT_EQ(px, 150.0f) << "the system follows the entity";
    fx->SetScale(2);
    EXPECT_EQ(fx->system->GetScale(), 2.0f);
    delete fx;
}

TEST_F(RenderEntityTest, UnreadableParticleFileGivesAnInertSystem)
{
    // Forty bytes the system rejects: it exists but is not valid, and firing and updating emit
    // nothing.
    EngineTest::WriteFile(folder + "short.psi", std::string(40, '\x7f'));
    CParticleEntity fx;
    fx.SetSystem(folder + "short.psi", "white");
    ASSERT_NE(fx.system, nullptr);
    EXPECT_FALSE(fx.system->IsValid());
    fx.Fire();
    fx.Update(0.02f);
    EXPECT_EQ(fx.system->GetParticlesAlive(), 0);
}

TEST_F(RenderEntityTest, AnimationChainPlaysEachInTurnAndLoopsFromTheStart)
{
    auto* chain = new CMultiAnimEntity();
    Entities().AddEntity(chain);
    ASSERT_TRUE(chain->AddAnimation("flash"));  // 4 frames at 8 fps: half a second each
    ASSERT_TRUE(chain->AddAnimation("flash"));
    EXPECT_FALSE(chain->AddAnimation("nothing"));
    ASSERT_EQ(chain->anims.size(), 2u);
    // Each AddAnimation holds its own animation object, so the two play independently.
    EXPECT_NE(chain->anims[0]->animation, chain->anims[1]->animation) << "each plays its own copy";

    chain->Start();
    // End times accumulate: 0.5 s after the first, 1.0 s after the second.
    EXPECT_EQ(chain->endTimes, (std::vector<float>{0.5f, 1.0f}));
    struct Expect {
        int current;
        bool firstShown, secondShown;
    };
    // Checks which animation is current and which of the two is shown.
    auto check = [&](Expect e, const char* when) {
        EXPECT_EQ(chain->current, e.current) << when;
        EXPECT_EQ(!chain->anims[0]->hidden, e.firstShown) << when;
        EXPECT_EQ(!chain->anims[1]->hidden, e.secondShown) << when;
    };
    check({0, true, false}, "started");
    chain->Update(0.25f);
    // 0.25 + 0.375 = 0.625 s passes the first end time of 0.5, so the second plays.
    chain->Update(0.375f);
    check({1, false, true}, "after 0.625 s");
    EXPECT_TRUE(chain->anims[1]->animation->IsPlaying());
    // 0.625 + 0.5 = 1.125 s passes the last end time; without loop the chain stops with nothing
    // shown.
    chain->Update(0.5f);
    check({-1, false, false}, "after the last one");
    EXPECT_FALSE(chain->playing);

    chain->loop = 1;
    chain->Start();
    chain->Update(0.625f);
    // 0.625 + 0.5 = 1.125 s passes the end, so with loop set playback wraps to the first
    // animation.
    chain->Update(0.5f);
    check({0, true, false}, "looped");
    EXPECT_EQ(chain->elapsed, 0.0f) << "the clock starts over with the first animation";
    // 0.375 s is still below the first end time of 0.5, so the first stays current.
    chain->Update(0.375f);
    check({0, true, false}, "the first one shows for its whole time again");

    chain->Pause();
    // Pause and Resume reach the current animation's own playing state.
    EXPECT_FALSE(chain->anims[0]->animation->IsPlaying());
    chain->Resume();
    EXPECT_TRUE(chain->anims[0]->animation->IsPlaying());
}

// Drawn for real (SDL's offscreen driver) and read back.
class RenderPixelTest : public EngineTest::ScratchTest {
protected:
    // The engine is destroyed before the scratch folder is removed.
    void TearDown() override
    {
        engine.reset();
        ScratchTest::TearDown();
    }
    std::unique_ptr<CEngine> engine;
};

TEST_F(RenderPixelTest, HalfAlphaOfAHalfAlphaColourDrawsAQuarter)
{
    engine = std::make_unique<CEngine>();
    // The save folder points into the scratch folder so the run writes nothing elsewhere.
    engine->saveFolder = folder;
    ASSERT_TRUE(engine->Startup());
    engine->hge->System_SetState(HGE_HIDEMOUSE, false);

    auto* screen = new CEntity();
    screen->alpha = 0.5f;
    auto* square = new CSpriteEntity();
    square->CreateSprite("", 0, 0, 40, 40);
    square->colour = 0x80FFFFFF;  // 128 x 0.5 -> 64
    square->SetPosition(100, 100);
    square->SetParent(screen);
    auto* tinted = new CSpriteEntity();
    tinted->CreateSprite("", 0, 0, 40, 40);
    // Opaque red under the parent's 0.5 draws at half strength, about 128 red on the black
    // background.
    tinted->colour = 0xFFFF0000;
    tinted->SetPosition(200, 100);
    tinted->SetParent(screen);
    for (CEntity* e : std::vector<CEntity*>{screen, square, tinted})
        engine->entities->AddEntity(e);
    // Two frames: the first takes in the pending entities, the second draws them.
    engine->hge->System_RunFrame(0.01f);
    engine->hge->System_RunFrame(0.01f);

    DWORD grey = 0, red = 0, outside = 0;
    ASSERT_TRUE(engine->hge->Gfx_ReadPixels(100, 100, 1, 1, &grey));
    ASSERT_TRUE(engine->hge->Gfx_ReadPixels(200, 100, 1, 1, &red));
    ASSERT_TRUE(engine->hge->Gfx_ReadPixels(150, 100, 1, 1, &outside));
    // White faded to alpha 64 over black reads about 64 in each channel, allowing one either way.
    EXPECT_NEAR(static_cast<int>(GETR(grey)), 64, 1) << std::hex << grey;
    EXPECT_NEAR(static_cast<int>(GETG(grey)), 64, 1) << std::hex << grey;
    EXPECT_NEAR(static_cast<int>(GETR(red)), 128, 1) << std::hex << red;
    EXPECT_EQ(GETG(red), 0u) << std::hex << red;
    // Between the squares nothing is drawn, so the colour bytes are black.
    EXPECT_EQ(outside & 0xFFFFFF, 0u);
}

// Turns its button red when pressed, so the click shows on the screen.
class Painter : public CButtonListener {
public:
    // Ignores the button's name and only turns the button red.
    void OnPress(const std::string&) override { button->colour = 0xFFFF0000; }
    CButtonEntity* button = nullptr;
};

TEST_F(RenderPixelTest, ScreenWithAButtonASliderAndParticlesClickedThroughInjectedInput)
{
    EngineTest::WriteFile(folder + "main.res", "Sprite bar { rect = 0,0,200,10 hotspot = 100,5 resgroup = 1 }\n"
                                               "Sprite knob { rect = 0,0,20,20 hotspot = 10,10 }\n"
                                               "Sprite dot { rect = 0,0,20,20 }\n");
    EngineTest::WriteFile(folder + "spray.psi", ParticleFile());
    engine = std::make_unique<CEngine>();
    engine->saveFolder = folder;
    engine->resourceScript = folder + "main.res";
    ASSERT_TRUE(engine->Startup());
    HGE* hge = engine->hge;

    Painter painter;
    auto* button = new CButtonEntity("Go", &painter);
    // Set after construction so OnPress can recolour the very button it listens to.
    painter.button = button;
    button->SetPosition(100, 500);
    button->SetSprites("", 0, 0, 80, 40);
    button->SetRect(80, 40);
    auto* slider = new CSliderEntity("Volume", nullptr);
    slider->SetPosition(400, 300);
    slider->SetRect(200, 10);
    slider->SetBarSprite("bar");
    slider->SetCursorSprite("knob");
    slider->SetCursorSize(20, 20);
    slider->SetValue(0);
    auto* fx = new CParticleEntity();
    fx->SetPosition(600, 400);
    fx->SetSystem(folder + "spray.psi", "dot");
    fx->Fire();
    for (CEntity* e : std::vector<CEntity*>{button, slider, fx})
        engine->entities->AddEntity(e);

    // Each injected mouse event is followed by one frame, so the entities handle it before the
    // next event.
    auto inject = [&](int type, float x, float y) {
        hgeInputEvent e;
        e.type = type;
        e.key = type == INPUT_MOUSEMOVE ? 0 : HGEK_LBUTTON;
        e.x = x;
        e.y = y;
        hge->Input_InjectEvent(e);
        hge->System_RunFrame(0.02f);
    };
    // Reads one pixel and drops the alpha byte, leaving only the colour.
    auto pixel = [&](int x, int y) {
        DWORD p = 0;
        EXPECT_TRUE(hge->Gfx_ReadPixels(x, y, 1, 1, &p));
        return p & 0xFFFFFF;
    };
    // Three frames so the entities are taken in and the particles have started flowing before any
    // pixel is read.
    for (int i = 0; i < 3; ++i)
        hge->System_RunFrame(0.02f);
    // At value 0 the white knob covers x 310 but not x 490; both probes sit 8 pixels above the
    // slider's y of 300.
    EXPECT_EQ(pixel(310, 292), 0xFFFFFFu) << "the knob starts at the left end of the track";
    EXPECT_EQ(pixel(490, 292), 0u);
    EXPECT_EQ(pixel(100, 500), 0xFFFFFFu) << "the button before the click";
    EXPECT_GT(GETR(pixel(610, 410)), 100u) << "particles are flowing";

    // Pressing and releasing at x 495, near the track's right end, sets the value to 1; the click
    // at the button's position then fires OnPress.
    inject(INPUT_MBUTTONDOWN, 495, 300);
    inject(INPUT_MBUTTONUP, 495, 300);
    inject(INPUT_MBUTTONDOWN, 100, 500);
    inject(INPUT_MBUTTONUP, 100, 500);
    EXPECT_EQ(slider->value, 1.0f);
    EXPECT_EQ(pixel(490, 292), 0xFFFFFFu) << "the knob moved to the right end";
    EXPECT_EQ(pixel(310, 292), 0u);
    EXPECT_EQ(pixel(400, 300), 0xFFFFFFu) << "the bar stays";
    // The button now draws in the red that the listener set.
    EXPECT_EQ(pixel(100, 500), 0xFF0000u) << "the click reached the button's listener";
}

}  // namespace

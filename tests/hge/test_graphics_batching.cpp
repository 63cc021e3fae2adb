/** @file test_graphics_batching.cpp When batches are flushed, scene rules and the letterbox sums. */
#include "test_graphics_fixture.h"

#include <functional>

namespace {

class HeadlessGraphicsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // No window is passed, so this renderer works without one and keeps only the figures and
        // the clear colour. The two 16 x 16 textures get distinct handles, which is why drawing
        // them alternately counts as a texture change.
        gfx = Graphics::Create(host, nullptr, 800, 600, false, true);
        ASSERT_TRUE(gfx->Init());
        texA = gfx->TextureCreate(16, 16);
        texB = gfx->TextureCreate(16, 16);
    }

    // Draws a white square of the given size, 8 x 8 at the origin by default. A quad is four
    // vertices, so every expected vertex count in these tests is four per quad, three per triple
    // and two per line.
    void Quad(HTEXTURE tex, int blend = BLEND_DEFAULT, float x = 0, float y = 0, float size = 8)
    {
        const hgeQuad q = MakeQuad(x, y, size, size, 0xFFFFFFFF, tex, blend);
        gfx->RenderQuad(&q);
    }
    // An 8 x 8 quad at the left edge, y pixels down.
    void Below(HTEXTURE tex, float y) { Quad(tex, BLEND_DEFAULT, 0, y); }

    hgeDrawStats Frame(const std::function<void()>& draw)
    {
        // Stats are reset before the scene, so the figures returned belong to this one frame
        // alone, and frames must come out as exactly 1.
        gfx->ResetStats();
        EXPECT_TRUE(gfx->BeginScene(0));
        draw();
        gfx->EndScene();
        return gfx->Stats();
    }

    FakeGraphicsHost host;
    std::unique_ptr<Graphics> gfx;
    HTEXTURE texA = 0, texB = 0;
};

// One draw list, run through any back end, for comparing what they count.
void MixedScene(Graphics& gfx, HTEXTURE a, HTEXTURE b)
{
    gfx.BeginScene(0);
    gfx.Clear(0xFF000000);
    for (int i = 0; i < 5000; ++i) {
        // The first 4500 quads use a and the rest use b. The blend flips every 500 quads.
        // Positions wrap at 700 and 500, so many quads overlap, and overlap limits how far batches
        // may be merged.
        const hgeQuad q = MakeQuad(float(i % 700), float(i % 500), 8, 8, 0xFFFFFFFF, i < 4500 ? a : b,
                                   i % 1000 < 500 ? BLEND_DEFAULT : BLEND_COLORADD);
        gfx.RenderQuad(&q);
    }
    gfx.RenderLine(0, 0, 100, 100, 0xFFFFFFFF, 0.5f);
    hgeTriple t{};
    t.tex = a;
    gfx.RenderTriple(&t);
    int max = 0;
    // Forty vertices are written, four per quad, and FinishBatch then commits them as 10 quads.
    hgeVertex* v = gfx.StartBatch(HGEPRIM_QUADS, b, BLEND_DEFAULT, &max);
    for (int i = 0; i < 40; ++i) {
        v[i] = {float(i), float(i), 0.5f, 0xFFFFFFFF, 0, 0};
    }
    gfx.FinishBatch(10);
    gfx.EndScene();
}

}  // namespace

TEST_F(HeadlessGraphicsTest, FlushesOnlyWhenTextureBlendOrKindChanges)
{
    // The figures one frame of draw must leave: how many batches were flushed, and the primitives
    // and vertices sent through them.
    struct Case {
        const char* name;
        std::function<void()> draw;
        uint64_t flushes;
        uint64_t primitives;
        uint64_t vertices;
    };
    const hgeTriple triple{};
    // Vertex sums follow from the kinds. For "kind change", 4 + 3 + 2 = 9. For "a line lights the
    // pixels beside it", 4 + 2 + 4 + 4 = 14. In "full buffer", 4001 quads need two flushes because
    // one batch holds 4000 quads (16000 vertices). In the pixel-edge cases, a quad ending at a
    // whole pixel does not touch the next one, but one ending at 8.5 shares a pixel row with it.
    // So the later texA quad may not be moved ahead of the texB quad, and the flush count goes
    // from 2 to 3.
    const Case cases[] = {
        {"same texture", [&] { Quad(texA); Quad(texA); }, 1, 2, 8},
        {"alternating textures", [&] { Quad(texA); Quad(texB); Quad(texA); Quad(texB); }, 4, 4, 16},
        {"blend change", [&] { Quad(texA); Quad(texA, BLEND_COLORADD); Quad(texA, BLEND_COLORADD); }, 2, 3, 12},
        {"kind change", [&] { Quad(0); gfx->RenderTriple(&triple); gfx->RenderLine(0, 0, 1, 1, 0, 0); }, 3, 3, 9},
        {"lines batch together", [&] { for (int i = 0; i < 10; ++i) gfx->RenderLine(0, 0, 1, 1, 0, 0); }, 1, 10, 20},
        {"full buffer", [&] { for (int i = 0; i < 4001; ++i) Quad(texA); }, 2, 4001, 16004},
        {"state change with nothing queued", [&] { gfx->SetClipping(1, 1, 5, 5); gfx->SetTransform(0, 0, 0, 0, 0, 0, 0); }, 0, 0, 0},
        {"clipping splits a batch", [&] { Quad(texA); gfx->SetClipping(1, 1, 5, 5); Quad(texA); }, 2, 2, 8},
        {"nothing drawn", [] {}, 0, 0, 0},
        // Apart, a primitive joins the earlier batch of its texture; over what came between, it keeps its place.
        {"alternating textures apart", [&] { Quad(texA); Below(texB, 20); Below(texA, 40); Below(texB, 60); }, 2, 4, 16},
        {"edge to edge on whole pixels", [&] { Quad(texA); Below(texB, 8); Below(texA, 16); }, 2, 3, 12},
        {"a latecomer over what came between", [&] { Quad(texA); Below(texB, 20); Below(texA, 20); }, 3, 3, 12},
        {"edges on pixel centres keep their order", [&] { Quad(texA); Below(texB, 8.5f); Below(texA, 16.5f); }, 3, 3, 12},
        {"only the latest batch of a texture",
         [&] { Quad(texA); Below(texB, 20); Below(texA, 20); Below(texB, 40); Below(texA, 60); }, 3, 5, 20},
        {"a blend change is another batch", [&] { Quad(texA); Below(texB, 20); Quad(texA, BLEND_COLORADD, 0, 40); }, 3, 3, 12},
        {"a line lights the pixels beside it",
         [&] { Quad(texA); gfx->RenderLine(0, 8, 8, 8, 0, 0); Quad(texA, BLEND_DEFAULT, 0, 0, 9); Below(texA, 30); }, 3, 4, 14},
        {"a damaged primitive stays in place",
         [&] { Quad(texA); Quad(texB, BLEND_DEFAULT, 0, 20, 1e9f); Below(texA, 40); }, 3, 3, 12},
        {"off the screen", [&] { Quad(texA); Below(texB, 600); Quad(texB, BLEND_DEFAULT, -8.2f, 0); Below(texA, 40); }, 1, 4, 16},
        {"outside the clipping",
         [&] { gfx->SetClipping(100, 100, 50, 50); Quad(texA, BLEND_DEFAULT, 100, 100); Below(texB, 0); Quad(texA, BLEND_DEFAULT, 140, 140); }, 1, 3, 12},
    };
    for (const Case& c : cases) {
        // Names the failing case in the report, since every case runs in the same loop.
        SCOPED_TRACE(c.name);
        const hgeDrawStats s = Frame(c.draw);
        EXPECT_EQ(s.flushes, c.flushes);
        EXPECT_EQ(s.primitives, c.primitives);
        EXPECT_EQ(s.vertices, c.vertices);
        EXPECT_EQ(s.frames, 1u);
    }
}

TEST_F(HeadlessGraphicsTest, DirectBatchAccess)
{
    const hgeDrawStats s = Frame([&] {
        Quad(texA);
        int max = 0;
        // Max is the vertex buffer's 16000 vertices divided by three per triple, 5333, and it is
        // the most this batch may be given.
        hgeVertex* v = gfx->StartBatch(HGEPRIM_TRIPLES, texB, BLEND_DEFAULT, &max);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(max, 16000 / 3);
        // Commits 7 triples, 21 vertices, written straight into the returned buffer.
        gfx->FinishBatch(7);
        // A later primitive of another kind flushes the batch it left behind.
        Quad(texB);
    });
    // One flush for each group: the texA quad, the texB triples and the closing texB quad.
    EXPECT_EQ(s.flushes, 3u);
    EXPECT_EQ(s.primitives, 1u + 7u + 1u);
    EXPECT_EQ(s.vertices, 4u + 21u + 4u);

    // More than the buffer holds is cut to what it holds; nonsense kinds get nothing.
    const hgeDrawStats over = Frame([&] {
        int max = 0;
        gfx->StartBatch(HGEPRIM_QUADS, texA, BLEND_DEFAULT, &max);
        // For quads max is 16000 / 4 = 4000. Asking for 4100 still sends only 4000, as the
        // primitive count below checks.
        gfx->FinishBatch(max + 100);
        // Seven names no primitive kind, so there is no buffer, and max is set back to zero rather
        // than left at 4000.
        EXPECT_EQ(gfx->StartBatch(7, texA, BLEND_DEFAULT, &max), nullptr);
        EXPECT_EQ(max, 0);
    });
    EXPECT_EQ(over.primitives, 4000u);
}

TEST_F(HeadlessGraphicsTest, SceneRules)
{
    // Outside a scene nothing is queued and nothing is counted.
    Quad(texA);
    int max = 1;
    EXPECT_EQ(gfx->StartBatch(HGEPRIM_QUADS, texA, BLEND_DEFAULT, &max), nullptr);
    // An EndScene with no scene open adds neither a flush nor a frame.
    gfx->EndScene();
    EXPECT_EQ(gfx->Stats().flushes, 0u);
    EXPECT_EQ(gfx->Stats().frames, 0u);

    ASSERT_TRUE(gfx->BeginScene(0));
    // A second BeginScene fails and reports exactly one error through the host.
    EXPECT_FALSE(gfx->BeginScene(0));
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0], "Gfx_BeginScene: Scene is already being rendered");
    gfx->EndScene();
    EXPECT_EQ(gfx->Stats().frames, 1u);

    // Freeing the target being drawn ends its scene rather than leaving it dangling.
    HTARGET target = gfx->TargetCreate(32, 32, false);
    ASSERT_TRUE(gfx->BeginScene(target));
    Quad(texA);
    gfx->TargetFree(target);
    // Only succeeds because TargetFree closed the scene that was drawing into the target.
    EXPECT_TRUE(gfx->BeginScene(0));
    gfx->EndScene();
}

TEST_F(HeadlessGraphicsTest, ReadsBackOnlyTheClearColour)
{
    HTARGET target = gfx->TargetCreate(16, 16, false);
    gfx->BeginScene(target);
    gfx->Clear(0xFF112233);
    DWORD px = 0;
    // The target is 16 x 16, so (15, 15) is its last pixel and x = 16 is already outside, even
    // though the screen is far larger.
    EXPECT_TRUE(gfx->ReadPixels(15, 15, 1, 1, &px));
    EXPECT_EQ(px, 0xFF112233u);
    EXPECT_FALSE(gfx->ReadPixels(16, 0, 1, 1, &px));  // the target's bounds, not the screen's
    gfx->EndScene();
    gfx->BeginScene(0);
    gfx->Clear(0xFF445566);
    gfx->EndScene();
    // The screen is 800 x 600. (799, 599) is its last pixel, a 2-pixel-wide read from there runs
    // off the edge, and a negative x is refused.
    EXPECT_TRUE(gfx->ReadPixels(799, 599, 1, 1, &px));
    EXPECT_EQ(px, 0xFF445566u);
    EXPECT_FALSE(gfx->ReadPixels(799, 599, 2, 1, &px));
    EXPECT_FALSE(gfx->ReadPixels(-1, 0, 1, 1, &px));
}

TEST(GraphicsBackEnds, CountTheSameFigures)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // One hidden OpenGL window serves both the OpenGL and the software back ends. The first pass
    // gets no window at all.
    SDL_Window* window = SDL_CreateWindow("gfx", 0, 0, 800, 600, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr);
    // Headless, then OpenGL, then the software rasteriser.
    const Graphics::Backend backends[3] = {Graphics::Backend::kAuto, Graphics::Backend::kOpenGl,
                                           Graphics::Backend::kSoftware};
    hgeDrawStats figures[3];
    for (int i = 0; i < 3; ++i) {
        FakeGraphicsHost host;
        // The preference only affects Create. Setting it back to kAuto straight after keeps it
        // from leaking into later tests.
        Graphics::SetPreferredBackend(backends[i]);
        auto gfx = Graphics::Create(host, i == 0 ? nullptr : window, 800, 600, false, true);
        Graphics::SetPreferredBackend(Graphics::Backend::kAuto);
        ASSERT_TRUE(gfx->Init());
        MixedScene(*gfx, gfx->TextureCreate(8, 8), gfx->TextureCreate(8, 8));
        figures[i] = gfx->Stats();
        gfx->Shutdown();
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(figures[0].frames, figures[i].frames);
        EXPECT_EQ(figures[0].flushes, figures[i].flushes);
        EXPECT_EQ(figures[0].primitives, figures[i].primitives);
        EXPECT_EQ(figures[0].vertices, figures[i].vertices);
    }
    // 5000 loop quads, one line, one triple and the 10 quads committed through StartBatch.
    EXPECT_EQ(figures[0].primitives, 5000u + 1u + 1u + 10u);
}

TEST(Letterbox, ScalesByTheSmallerRatioAndCentres)
{
    struct Case {
        int w, h;
        float scale, x, y;
    };
    // Scale is the smaller of w / 800 and h / 600, and the leftover is split evenly. For 1920 x
    // 1080 the ratios are 2.4 and 1.8, so scale is 1.8, width 1440 and x offset (1920 − 1440) / 2
    // = 240. For 600 x 1000, scale 0.75 gives height 450 and y offset 275. For 801 x 600 the half
    // pixel is dropped and the offset is 0. A zero or negative window gives scale 0.
    const Case cases[] = {
        {800, 600, 1.0f, 0, 0},     {1600, 1200, 2.0f, 0, 0},  {1920, 1080, 1.8f, 240, 0},
        {1024, 768, 1.28f, 0, 0},   {800, 700, 1.0f, 0, 50},   {640, 480, 0.8f, 0, 0},
        {801, 600, 1.0f, 0, 0},     {1000, 600, 1.0f, 100, 0}, {2560, 1440, 2.4f, 320, 0},
        {600, 1000, 0.75f, 0, 275}, {0, 0, 0.0f, 0, 0},        {-5, 600, 0.0f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const Letterbox box = ComputeLetterbox(c.w, c.h, 800, 600);
        EXPECT_FLOAT_EQ(box.scale, c.scale);
        EXPECT_FLOAT_EQ(box.offsetX, c.x);
        EXPECT_FLOAT_EQ(box.offsetY, c.y);
    }
    // A picture size of zero gives scale 1 rather than a division by zero.
    const Letterbox none = ComputeLetterbox(800, 600, 0, 0);
    EXPECT_FLOAT_EQ(none.scale, 1.0f);
}

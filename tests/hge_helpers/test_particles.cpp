/** @file test_particles.cpp Particle emitters from ".psi" descriptions, and the distortion mesh. */
#include "ResTestSupport.h"
#include "hgeDistortionMesh.h"
#include "hgeEmitter.h"
#include "hgeQuadSprite.h"

#include <cmath>
#include <cstring>

namespace {

using restest::LayerTest;

// The 128-byte file image of a description.
std::string PsiBytes(const hgeEmitterInfo& info)
{
    // Bytes 0..3 and 29..31 stay zero. Emission is an int at 4, five floats fill 8..27 and the
    // relative flag sits at 28. The 24 floats from 32 end exactly at 32+4*24 = 128.
    std::string b(hgeEmitterInfo::kFileSize, '\0');
    auto put = [&b](size_t offset, float v) { std::memcpy(&b[offset], &v, 4); };
    std::memcpy(&b[4], &info.emission, 4);
    put(8, info.lifetime);
    put(12, info.particleLifeMin);
    put(16, info.particleLifeMax);
    put(20, info.direction);
    put(24, info.spread);
    b[28] = info.relative ? 1 : 0;
    const float values[] = {info.speedMin, info.speedMax, info.gravityMin, info.gravityMax, info.radialAccelMin,
                            info.radialAccelMax, info.tangentialAccelMin, info.tangentialAccelMax, info.sizeStart,
                            info.sizeEnd, info.sizeVar, info.spinStart, info.spinEnd, info.spinVar,
                            info.colorStart.r, info.colorStart.g, info.colorStart.b, info.colorStart.a,
                            info.colorEnd.r, info.colorEnd.g, info.colorEnd.b, info.colorEnd.a, info.colorVar,
                            info.alphaVar};
    for (size_t i = 0; i < std::size(values); ++i)
        put(32 + 4 * i, values[i]);
    return b;
}

// The particles live 100 seconds, are size 1 and white, and everything else keeps its default. A
// lifetime of -1 is passed unless the caller gives one.
hgeEmitterInfo Calm(int emission, float lifetime = -1.0f)
{
    hgeEmitterInfo info;
    info.emission = emission;
    info.lifetime = lifetime;
    info.particleLifeMin = info.particleLifeMax = 100.0f;
    info.sizeStart = info.sizeEnd = 1.0f;
    info.colorStart = info.colorEnd = {1, 1, 1, 1};
    return info;
}

class ParticleTest : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        // A 4x4 quad on texture 0. Every emitter here draws through this one sprite, so its quad
        // shows where the last particle went.
        sprite = std::make_unique<hgeQuadSprite>(0, 0.0f, 0.0f, 4.0f, 4.0f);
    }
    void TearDown() override
    {
        // The sprite is released before LayerTest::TearDown shuts the engine down.
        sprite.reset();
        LayerTest::TearDown();
    }
    hgeEmitter Load(const hgeEmitterInfo& info)
    {
        Write("data/Particle/test.psi", PsiBytes(info));
        return hgeEmitter("data\\Particle\\test.psi ", sprite.get());
    }
    std::unique_ptr<hgeQuadSprite> sprite;
};

TEST_F(ParticleTest, FileFieldsAreReadFromTheirOffsets)
{
    hgeEmitterInfo info = Calm(42, 2.5f);
    info.direction = 1.25f;
    info.relative = true;
    info.alphaVar = 0.75f;
    info.colorEnd.g = 0.5f;
    hgeEmitter e = Load(info);
    ASSERT_TRUE(e.IsValid());
    EXPECT_EQ(e.Info().emission, 42);
    EXPECT_FLOAT_EQ(e.Info().lifetime, 2.5f);
    EXPECT_FLOAT_EQ(e.Info().direction, 1.25f);
    EXPECT_TRUE(e.Info().relative);
    EXPECT_FLOAT_EQ(e.Info().colorEnd.g, 0.5f);
    EXPECT_FLOAT_EQ(e.Info().alphaVar, 0.75f);
    EXPECT_EQ(e.Info().sprite, sprite.get());
}

// At 10 per second and 1/60 s a frame, each frame earns 1/6 of a particle. Carried fractions give
// one particle about every 6 frames, 9 or 10 in 60 frames. Dropping the fractions would give none.
TEST_F(ParticleTest, FractionsCarryOverBetweenFrames)
{
    hgeEmitter e = Load(Calm(10));
    e.Fire();
    std::vector<int> createdOn;
    for (int frame = 1; frame <= 60; ++frame) {
        int before = e.GetParticlesAlive();
        e.Update(1.0f / 60.0f);
        if (e.GetParticlesAlive() > before)
            createdOn.push_back(frame);
    }
    ASSERT_GE(createdOn.size(), 9u);
    ASSERT_LE(createdOn.size(), 10u);
    for (size_t i = 1; i < createdOn.size(); ++i)
        EXPECT_NEAR(createdOn[i] - createdOn[i - 1], 6, 1);
}

TEST_F(ParticleTest, NeverMoreThanFiveHundred)
{
    hgeEmitter e = Load(Calm(100000));
    e.Fire();
    // 100000 per second over 0.1 s asks for 10000, and the count stops at kMaxParticles.
    e.Update(0.1f);
    EXPECT_EQ(e.GetParticlesAlive(), hgeEmitter::kMaxParticles);
    e.Update(0.1f);
    EXPECT_EQ(e.GetParticlesAlive(), hgeEmitter::kMaxParticles);
}

TEST_F(ParticleTest, LifetimeEndsEmissionAndParticlesLiveTheirOwnLives)
{
    hgeEmitterInfo info = Calm(50, 2.0f);
    info.particleLifeMin = info.particleLifeMax = 0.5f;
    hgeEmitter e = Load(info);
    e.Fire();
    for (int i = 0; i < 20; ++i)
        e.Update(0.1f);
    // Twenty steps of 0.1 s use up the 2-second lifetime. The test expects the age to read -2 once
    // emission has ended.
    EXPECT_EQ(e.GetAge(), -2.0f);
    int alive = e.GetParticlesAlive();
    EXPECT_GT(alive, 0);
    for (int i = 0; i < 6; ++i)
        e.Update(0.1f);
    EXPECT_EQ(e.GetParticlesAlive(), 0);
}

TEST_F(ParticleTest, DirectionZeroIsUpAndFireAtLeavesNoTrail)
{
    hgeEmitterInfo info = Calm(1000);
    info.speedMin = info.speedMax = 100.0f;
    hgeEmitter e = Load(info);
    e.FireAt(100, 100);
    e.Update(0.01f);
    e.Update(0.01f);
    // Stop(true) removes the particles born near (100, 100), so the only ones left come from the
    // new spot.
    e.Stop(true);
    e.FireAt(700, 500);
    e.Update(0.01f);
    e.Stop();
    ASSERT_GT(e.GetParticlesAlive(), 0);
    // At speed 100 and direction 0 (up), 0.1 s moves a particle 10 pixels up, from 500 to 490.
    e.Update(0.1f);
    e.Render();
    // The last particle drawn was born at the new place and rose ten pixels from it.
    const hgeQuad& q = sprite->GetQuad();
    EXPECT_NEAR(q.v[0].x, 700.0f, 3.0f);
    EXPECT_NEAR(q.v[0].y, 490.0f, 3.0f);
}

TEST_F(ParticleTest, MoveToCarriesTheCloudOnlyWhenAsked)
{
    hgeEmitter e = Load(Calm(1000));
    e.FireAt(100, 100);
    e.Update(0.05f);
    // Stopping first keeps new particles from mixing in between the three renders.
    e.Stop();
    e.Render();
    float before = sprite->GetQuad().v[0].x;
    e.MoveTo(300, 100, true);
    e.Render();
    EXPECT_NEAR(sprite->GetQuad().v[0].x - before, 200.0f, 0.01f);
    e.MoveTo(0, 100, false);
    e.Render();
    // Without the carry flag only the emitter moves, so the drawn particle keeps its 200-pixel
    // shift.
    EXPECT_NEAR(sprite->GetQuad().v[0].x - before, 200.0f, 0.01f);
}

class RenderedParticleTest : public ParticleTest {
protected:
    // Set in the constructor because LayerTest::SetUp reads rendering when choosing headless mode.
    RenderedParticleTest() { rendering = true; }
};

TEST_F(RenderedParticleTest, NegativeRedKeepsTheSpriteColourAndFadesAlpha)
{
    // An all-white texture makes the drawn pixel equal the vertex colour.
    HTEXTURE white = hge->Texture_Create(8, 8);
    DWORD* px = hge->Texture_Lock(white, false);
    std::fill(px, px + 64, 0xFFFFFFFFu);
    hge->Texture_Unlock(white);
    sprite->SetTexture(white);
    sprite->SetTextureRect(0, 0, 8, 8);
    sprite->SetHotSpot(4, 4);
    sprite->SetColour(0xFF33AA55);

    struct Case {
        hgeColorF start;
        float fade;
        DWORD expected;
    } cases[] = {
        {{-1.0f, 0, 0, 1.0f}, 1.0f, 0x33AA55},  // the sprite's own colour
        {{-1.0f, 0, 0, 1.0f}, 0.5f, 0x195528},  // ...faded to half over black
        {{1.0f, 0, 0, 1.0f}, 1.0f, 0xFF0000},   // the description's colour
    };
    for (const Case& c : cases) {
        hgeEmitterInfo info = Calm(0);
        info.colorStart = info.colorEnd = c.start;
        info.sizeStart = info.sizeEnd = 4.0f;
        hgeEmitter e = Load(info);
        // 600 per second times 0.002 s is 1.2, so the first update makes exactly one particle.
        e.Info().emission = 600;  // one particle in the first update
        e.FireAt(400, 300);
        e.Update(0.002f);
        e.Stop();
        ASSERT_EQ(e.GetParticlesAlive(), 1);
        hge->Gfx_BeginScene();
        hge->Gfx_Clear(0xFF000000);
        e.RenderFaded(c.fade);
        hge->Gfx_EndScene();
        // RenderFaded must leave the sprite's own colour as it found it.
        EXPECT_EQ(sprite->GetColour(), 0xFF33AA55u);  // put back after drawing
        DWORD pixel = 0;
        ASSERT_TRUE(hge->Gfx_ReadPixels(400, 300, 1, 1, &pixel));
        // Only the three colour bytes are compared, each within 3.
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(int((pixel >> shift) & 0xFF), int((c.expected >> shift) & 0xFF), 3) << std::hex << pixel;
    }
    hge->Texture_Free(white);
}

TEST_F(ParticleTest, UnreadableDescriptionStaysInert)
{
    Write("data/Particle/short.psi", "too short");
    // A file too short for a description and a missing file both give an emitter that is not
    // valid. Fire, Update and Render then do nothing.
    for (const char* name : {"data\\Particle\\short.psi", "data\\Particle\\missing.psi"}) {
        hgeEmitter e(name, sprite.get());
        EXPECT_FALSE(e.IsValid());
        e.Fire();
        e.Update(1.0f);
        e.Render();
        EXPECT_EQ(e.GetParticlesAlive(), 0);
    }
    // An emitter built from info with no sprite makes no particles.
    hgeEmitter noSprite(Calm(10));
    noSprite.Fire();
    noSprite.Update(1.0f);
    EXPECT_EQ(noSprite.GetParticlesAlive(), 0);
}

TEST_F(LayerTest, DistortionMeshDrawsCellsAndDisplacesVertices)
{
    hgeDistortionMesh flat(2, 2);
    flat.SetTextureRect(0, 0, 100, 100);
    hge->Gfx_ResetStats();
    hge->Gfx_BeginScene();
    flat.Render(10, 10);
    hge->Gfx_EndScene();
    // A 2x2 mesh has one cell, so one primitive is drawn.
    EXPECT_EQ(hge->Gfx_GetStats().primitives, 1u);

    hgeDistortionMesh mesh(3, 3);
    mesh.SetTextureRect(0, 0, 100, 100);
    mesh.SetDisplacement(1, 1, 5, 0, hgeDistortionMesh::kNode);
    float dx, dy;
    mesh.GetDisplacement(1, 1, &dx, &dy, hgeDistortionMesh::kTopLeft);
    // In a 3x3 grid over 100x100, node (1,1) rests at (50, 50). A node-relative shift of 5 reads
    // back from the top-left as (55, 50).
    EXPECT_FLOAT_EQ(dx, 55.0f);
    EXPECT_FLOAT_EQ(dy, 50.0f);
    mesh.SetDisplacement(1, 1, 0, 0, hgeDistortionMesh::kCentre);
    mesh.GetDisplacement(1, 1, &dx, &dy, hgeDistortionMesh::kTopLeft);
    // (0, 0) relative to the centre puts the node back at the middle, 50.
    EXPECT_FLOAT_EQ(dx, 50.0f);
    mesh.SetDisplacement(7, 1, 5, 5, hgeDistortionMesh::kNode);  // off the grid: ignored
    hgeDistortionMesh copy = mesh;
    copy.Clear(0xFF000000, 0.1f);
    // The copy is independent: clearing its colours leaves the original's nodes white.
    EXPECT_EQ(copy.GetColour(2, 2), 0xFF000000u);
    EXPECT_EQ(mesh.GetColour(2, 2), 0xFFFFFFFFu);
}

}  // namespace

/** @file hgeEmitter.cpp Particle emission, motion and drawing. */
#include "hgeEmitter.h"

#include "hgeQuadSprite.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kJitter = 2.0f;  // new particles scatter this many pixels around their birthplace

// The fast inverse square root, with its slightly shortened Newton step; 0 gives a finite value.
float InvSqrt(float v)
{
    float half = 0.4999f * v;
    int32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    bits = 0x5F3759DF - (bits >> 1);
    float r;
    std::memcpy(&r, &bits, sizeof r);
    return r * (1.5f - half * r * r);
}

float ReadFloat(const uint8_t* p)
{
    // Bytes are read little-endian whatever the host byte order.
    uint32_t u = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

int32_t ReadInt(const uint8_t* p)
{
    uint32_t u = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    return static_cast<int32_t>(u);
}

// A damaged description can make a component NaN; it draws as 0 rather than as undefined bits.
DWORD ColorByte(float v)
{
    // Values above 1 clamp to 255 and negatives give 0; 0.5 truncates to 127.
    float scaled = v * 255.0f;
    if (!(scaled > 0.0f))
        return 0;
    return static_cast<DWORD>(std::min(scaled, 255.0f));
}

}  // namespace

bool hgeEmitterInfo::Parse(const void* bytes, size_t size)
{
    // The first four bytes are not read, and bytes 29 to 31 are skipped. The 24 floats are read in
    // the listed order from offset 32 and end at offset 128. A false return leaves every field
    // unchanged.
    if (!bytes || size < kFileSize)
        return false;
    const auto* p = static_cast<const uint8_t*>(bytes);
    emission = ReadInt(p + 4);
    lifetime = ReadFloat(p + 8);
    particleLifeMin = ReadFloat(p + 12);
    particleLifeMax = ReadFloat(p + 16);
    direction = ReadFloat(p + 20);
    spread = ReadFloat(p + 24);
    relative = p[28] != 0;
    float* const floats[] = {&speedMin, &speedMax, &gravityMin, &gravityMax, &radialAccelMin, &radialAccelMax,
                             &tangentialAccelMin, &tangentialAccelMax, &sizeStart, &sizeEnd, &sizeVar, &spinStart,
                             &spinEnd, &spinVar, &colorStart.r, &colorStart.g, &colorStart.b, &colorStart.a,
                             &colorEnd.r, &colorEnd.g, &colorEnd.b, &colorEnd.a, &colorVar, &alphaVar};
    size_t offset = 32;
    for (float* f : floats) {
        *f = ReadFloat(p + offset);
        offset += 4;
    }
    return true;
}

hgeEmitter::hgeEmitter(const char* filename, hgeQuadSprite* sprite) : hge(hgeCreate(HGE_VERSION))
{
    DWORD size = 0;
    void* data = filename ? hge->Resource_Load(filename, &size) : nullptr;
    // The emitter is valid only with both a parsed description and a sprite. The loaded data is
    // freed at once because every value has already been copied out.
    valid = info.Parse(data, size) && sprite;
    if (data)
        hge->Resource_Free(data);
    if (!valid)
        info = hgeEmitterInfo{};
    info.sprite = sprite;
}

hgeEmitter::hgeEmitter(const hgeEmitterInfo& description) : hge(hgeCreate(HGE_VERSION)), info(description)
{
    valid = info.sprite != nullptr;
}

hgeEmitter::hgeEmitter(const hgeEmitter& other) : hge(hgeCreate(HGE_VERSION))
{
    *this = other;
}

// Only the live particles are copied, because slots past liveCount are never read. hge stays this
// object's own reference, which its destructor releases.
hgeEmitter& hgeEmitter::operator=(const hgeEmitter& other)
{
    if (this != &other) {
        HGE* keep = hge;
        info = other.info;
        valid = other.valid;
        age = other.age;
        emissionResidue = other.emissionResidue;
        prevX = other.prevX;
        prevY = other.prevY;
        x = other.x;
        y = other.y;
        offsetX = other.offsetX;
        offsetY = other.offsetY;
        scale = other.scale;
        liveCount = other.liveCount;
        std::copy_n(other.particles.begin(), liveCount, particles.begin());
        hge = keep;
    }
    return *this;
}

hgeEmitter::~hgeEmitter()
{
    hge->Release();
}

void hgeEmitter::Fire()
{
    // age encodes the state: -1 runs forever (lifetime -1), a value of 0 or more is a timed run,
    // and -2 is stopped.
    age = info.lifetime == -1.0f ? -1.0f : 0.0f;
}

void hgeEmitter::FireAt(float px, float py)
{
    Stop();
    // Setting prevX and prevY to the new point means the first births do not trail back from the
    // old position.
    x = prevX = px;
    y = prevY = py;
    Fire();
}

void hgeEmitter::Stop(bool killParticles)
{
    age = -2.0f;
    if (killParticles)
        liveCount = 0;
}

// prevX and prevY mark the start of the segment along which Emit spreads new particles. With
// moveParticles, everything shifts rigidly. Otherwise a running emitter keeps its old position as
// the segment start for the next Update.
void hgeEmitter::MoveTo(float px, float py, bool moveParticles)
{
    if (moveParticles) {
        float dx = px - x, dy = py - y;
        for (int i = 0; i < liveCount; ++i) {
            particles[i].x += dx;
            particles[i].y += dy;
        }
        prevX += dx;
        prevY += dy;
    } else if (age == -2.0f) {
        // A stopped emitter must not later spray particles along the jump.
        prevX = px;
        prevY = py;
    } else {
        prevX = x;
        prevY = y;
    }
    x = px;
    y = py;
}

void hgeEmitter::Update(float dt)
{
    if (!valid)
        return;
    // Only timed runs age; once age reaches the lifetime the emitter stops emitting, but its live
    // particles keep moving.
    if (age >= 0.0f) {
        age += dt;
        if (age >= info.lifetime)
            age = -2.0f;
    }

    for (int i = 0; i < liveCount;) {
        Particle& p = particles[i];
        p.age += dt;
        if (p.age >= p.terminalAge) {
            // A dead particle is replaced by the last live one and i is not advanced, so the moved
            // particle is updated in this same pass. Particle order is not kept.
            p = particles[--liveCount];
            continue;
        }
        float dirX = p.x - x, dirY = p.y - y;
        // A particle exactly at the emitter gives a finite InvSqrt times zero, so its direction is
        // (0, 0) and it gets no radial or tangential push.
        float inv = InvSqrt(dirX * dirX + dirY * dirY);
        dirX *= inv;
        dirY *= inv;
        // The tangential part acts along the radial direction turned a quarter turn.
        float accX = dirX * p.radialAccel - dirY * p.tangentialAccel;
        float accY = dirY * p.radialAccel + dirX * p.tangentialAccel;
        p.vx += accX * dt;
        p.vy += accY * dt;
        p.vy += p.gravity * dt;
        p.x += p.vx * dt;
        p.y += p.vy * dt;
        p.spin += p.spinDelta * dt;
        p.size += p.sizeDelta * dt;
        p.color.r += p.colorDelta.r * dt;
        p.color.g += p.colorDelta.g * dt;
        p.color.b += p.colorDelta.b * dt;
        p.color.a += p.colorDelta.a * dt;
        ++i;
    }

    if (age != -2.0f) {
        // Fractions carry over between frames. Example: emission 50 and dt 0.016 give 0.8, so no
        // particle is born; the next frame gives 1.6, so one particle is born and 0.6 carries
        // over.
        float needed = static_cast<float>(info.emission) * dt + emissionResidue;
        int created = static_cast<int>(needed);
        emissionResidue = needed - static_cast<float>(created);
        Emit(created);
    }
    prevX = x;
    prevY = y;
}

void hgeEmitter::Emit(int count)
{
    auto between = [this](float lo, float hi) { return hge->Random_Float(lo, hi); };
    // Births beyond kMaxParticles are dropped, and their share of the residue is not kept.
    for (int n = 0; n < count && liveCount < kMaxParticles; ++n) {
        Particle& p = particles[liveCount++];
        p.terminalAge = between(info.particleLifeMin, info.particleLifeMax);
        p.age = 0.0f;
        float t = between(0.0f, 1.0f);
        p.x = prevX + (x - prevX) * t;
        p.y = prevY + (y - prevY) * t;
        p.x += between(-kJitter, kJitter);
        p.y += between(-kJitter, kJitter);

        // Subtracting pi/2 makes direction 0 give vy = -speed, and the spread is centred on
        // direction. With relative set, the angle also turns with the emitter's motion since the
        // last update.
        float angle = info.direction - kPi / 2 + between(0.0f, info.spread) - info.spread / 2.0f;
        if (info.relative)
            angle += std::atan2(prevY - y, prevX - x) + kPi / 2;
        float speed = between(info.speedMin, info.speedMax);
        p.vx = std::cos(angle) * speed;
        p.vy = std::sin(angle) * speed;

        p.gravity = between(info.gravityMin, info.gravityMax);
        p.radialAccel = between(info.radialAccelMin, info.radialAccelMax);
        p.tangentialAccel = between(info.tangentialAccelMin, info.tangentialAccelMax);

        // A particle with no life dies at the next update; its changes must stay finite.
        const float perLife = p.terminalAge > 0.0f ? 1.0f / p.terminalAge : 0.0f;
        // The start value is drawn between start and start + (end - start) * variation, and delta
        // brings it to end at terminalAge. Example: size 1 to 3 with variation 0.5 draws a start
        // in [1, 2]; a start of 1.5 with a 2 s life gives a delta of 0.75 per second.
        auto vary = [&](float start, float end, float variation, float* value, float* delta) {
            *value = between(start, start + (end - start) * variation);
            *delta = (end - *value) * perLife;
        };
        vary(info.sizeStart, info.sizeEnd, info.sizeVar, &p.size, &p.sizeDelta);
        vary(info.spinStart, info.spinEnd, info.spinVar, &p.spin, &p.spinDelta);
        vary(info.colorStart.r, info.colorEnd.r, info.colorVar, &p.color.r, &p.colorDelta.r);
        vary(info.colorStart.g, info.colorEnd.g, info.colorVar, &p.color.g, &p.colorDelta.g);
        vary(info.colorStart.b, info.colorEnd.b, info.colorVar, &p.color.b, &p.colorDelta.b);
        vary(info.colorStart.a, info.colorEnd.a, info.alphaVar, &p.color.a, &p.colorDelta.a);
    }
}

void hgeEmitter::Render()
{
    Draw(1.0f);
}

void hgeEmitter::RenderFaded(float alpha)
{
    Draw(alpha);
}

void hgeEmitter::Draw(float alphaFactor)
{
    if (!valid || !info.sprite || liveCount == 0)
        return;
    hgeQuadSprite* sprite = info.sprite;
    const DWORD own = sprite->GetColour(0);
    // A negative start red keeps the sprite's own RGB, so only alpha follows the particle.
    const bool keepSpriteColour = info.colorStart.r < 0.0f;
    for (int i = 0; i < liveCount; ++i) {
        const Particle& p = particles[i];
        DWORD a = ColorByte(p.color.a * alphaFactor);
        DWORD col = keepSpriteColour ? (own & 0x00FFFFFF) | (a << 24)
                                     : ARGB(a, ColorByte(p.color.r), ColorByte(p.color.g), ColorByte(p.color.b));
        sprite->SetColour(col);
        // Position and size are scaled and then offset. Rotation is spin times age.
        sprite->DrawTransformed(p.x * scale + offsetX, p.y * scale + offsetY, p.spin * p.age, p.size * scale,
                                p.size * scale);
    }
    // The sprite may be shared, so the colour read before the loop is written back.
    sprite->SetColour(own);
}

/** @file hgeEmitter.h One particle emitter described by a 128-byte ".psi" file. */
#pragma once

#include "hge.h"

#include <array>
#include <cstdint>
#include <string>

class hgeQuadSprite;

struct hgeColorF {
    float r = 0, g = 0, b = 0, a = 0;
};

// The description of an emitter as the ".psi" file lays it out (the sprite slot is kept apart).
struct hgeEmitterInfo {
    hgeQuadSprite* sprite = nullptr;
    int emission = 0;
    float lifetime = 0;
    float particleLifeMin = 0, particleLifeMax = 0;
    float direction = 0, spread = 0;
    bool relative = false;
    float speedMin = 0, speedMax = 0;
    float gravityMin = 0, gravityMax = 0;
    float radialAccelMin = 0, radialAccelMax = 0;
    float tangentialAccelMin = 0, tangentialAccelMax = 0;
    float sizeStart = 0, sizeEnd = 0, sizeVar = 0;
    float spinStart = 0, spinEnd = 0, spinVar = 0;
    hgeColorF colorStart, colorEnd;
    float colorVar = 0, alphaVar = 0;

    static constexpr size_t kFileSize = 128;
    // Reads the little-endian file image; false when it is too short.
    bool Parse(const void* bytes, size_t size);
};

class hgeEmitter {
public:
    static constexpr int kMaxParticles = 500;

    hgeEmitter(const char* filename, hgeQuadSprite* sprite);
    hgeEmitter(const hgeEmitterInfo& info);
    hgeEmitter(const hgeEmitter& other);
    hgeEmitter& operator=(const hgeEmitter& other);
    ~hgeEmitter();

    void Fire();
    void FireAt(float x, float y);
    void Stop(bool killParticles = false);
    void MoveTo(float x, float y, bool moveParticles = false);
    void Update(float dt);
    void Render();
    void RenderFaded(float alpha);

    void SetOffset(float x, float y)
    {
        offsetX = x;
        offsetY = y;
    }
    void SetScale(float s) { scale = s; }
    float GetScale() const { return scale; }
    void GetPosition(float* px, float* py) const
    {
        *px = x;
        *py = y;
    }
    float GetAge() const { return age; }
    int GetParticlesAlive() const { return liveCount; }
    bool IsValid() const { return valid; }
    hgeEmitterInfo& Info() { return info; }
    const hgeEmitterInfo& Info() const { return info; }

private:
    struct Particle {
        float x, y;
        float vx, vy;
        float gravity, radialAccel, tangentialAccel;
        float spin, spinDelta;
        float size, sizeDelta;
        hgeColorF color, colorDelta;
        float age, terminalAge;
    };

    void Emit(int count);
    void Draw(float alphaFactor);

    HGE* hge;
    hgeEmitterInfo info;
    bool valid = false;  // an unreadable description or a missing sprite keep the emitter inert
    float age = -2.0f;
    float emissionResidue = 0.0f;
    float prevX = 0, prevY = 0, x = 0, y = 0;
    float offsetX = 0, offsetY = 0;
    float scale = 1.0f;
    int liveCount = 0;
    std::array<Particle, kMaxParticles> particles{};
};

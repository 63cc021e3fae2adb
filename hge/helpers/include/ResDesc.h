/** @file ResDesc.h Descriptors of the resource script: one record per declared resource, creating its object on demand. */
#pragma once

#include "hge.h"
#include "ScriptParser.h"
#include "hgeDistortionMesh.h"
#include "hgeEmitter.h"
#include "hgeFont.h"
#include "hgeFrameAnimation.h"
#include "hgeQuadSprite.h"
#include "hgeTextTable.h"

#include <cstdint>
#include <memory>
#include <string>

class ResourceManager;

// Sound handles of the layer; the game plays its sounds elsewhere, so they stay 0 here.
typedef uint32_t HEFFECT;
typedef uint32_t HMUSIC;
typedef uint32_t HSTREAM;

// The typed lists, in the order group operations walk them.
enum class ResType : int {
    Script, Resource, Texture, Effect, Music, Stream, Target, Sprite, Animation, Font, Particle, Distortion,
    StringTable,
};
inline constexpr int kResTypeCount = 13;

class ResDesc {
public:
    static constexpr size_t kMaxNameLength = 127;

    virtual ~ResDesc() = default;
    // The object, created on the first call; 0 when it cannot be made.
    virtual uintptr_t Get(ResourceManager& rm) = 0;
    // Destroys the object; the descriptor stays and can create it again.
    virtual void Free() = 0;
    // Whether the object exists now, without creating it.
    virtual bool IsCreated() const { return false; }

    virtual ResType Type() const = 0;
    // A new descriptor with every field but the object.
    virtual std::unique_ptr<ResDesc> Clone() const = 0;
    // Reads one parameter whose keyword is the parser's current token; false when the type has no such parameter.
    virtual bool ReadParameter(ScriptParser& p, ResourceManager& rm) = 0;

    void SetName(const std::string& n) { name = n.substr(0, kMaxNameLength); }
    const std::string& Name() const { return name; }
    int group = 0;
    // Set when the object's file could not be read: it is not tried again, so that a missing
    // file drawn every frame is reported once, not once a frame.
    bool IsUnreadable() const { return unreadable; }

protected:
    std::string name;
    bool unreadable = false;
};

// One concrete descriptor per type; each keeps its script fields apart from its object so that
// inheritance copies exactly the fields.
template <class Self, ResType kType, class Fields>
class ResDescOf : public ResDesc {
public:
    Fields fields;

    ResType Type() const override { return kType; }
    std::unique_ptr<ResDesc> Clone() const override
    {
        auto copy = std::make_unique<Self>();
        copy->SetName(name);
        copy->group = group;
        copy->fields = fields;
        return copy;
    }
};

struct FileFields {
    std::string file;
};
struct TextureFields {
    std::string file;
    bool mipmap = false;
};
struct MusicFields {
    std::string file;
    int amplify = 50;
};
struct TargetFields {
    int width = 256;
    int height = 256;
    bool zbuffer = false;
};
struct SpriteFields {
    std::string texture;
    float x = 0, y = 0, w = 0, h = 0;
    float hotX = 0, hotY = 0;
    int blend = BLEND_DEFAULT;
    uint32_t color = 0xFFFFFFFF;
    float z = 0.5f;
    bool flipX = false, flipY = false;
};
struct AnimationFields : SpriteFields {
    int frames = 1;
    float fps = 12.0f;
    int mode = 4;
};
struct FontFields {
    std::string file;
    bool mipmap = false;
    int blend = BLEND_DEFAULT;
    uint32_t color = 0xFFFFFFFF;
    float z = 0.5f;
    float scale = 1.0f, proportion = 1.0f, tracking = 0.0f, spacing = 1.0f, rotation = 0.0f;
};
struct ParticleFields {
    std::string file;
    std::string sprite;
};
struct DistortFields {
    std::string texture;
    float x = 0, y = 0, w = 0, h = 0;
    int columns = 2, rows = 2;
    int blend = BLEND_DEFAULT;
    uint32_t color = 0xFFFFFFFF;
    float z = 0.5f;
};

class RTexture;

// A script kept by name while parsing, so that a second Include of it is noticed.
class RScript : public ResDescOf<RScript, ResType::Script, FileFields> {
public:
    uintptr_t Get(ResourceManager&) override { return 0; }
    void Free() override {}
    bool ReadParameter(ScriptParser&, ResourceManager&) override { return false; }
};

class RResource : public ResDescOf<RResource, ResType::Resource, FileFields> {
public:
    ~RResource() override { Free(); }
    uintptr_t Get(ResourceManager& rm) override;
    void Free() override;
    bool ReadParameter(ScriptParser& p, ResourceManager& rm) override;
    bool IsCreated() const override { return data != nullptr; }
    void Adopt(void* bytes, DWORD bytesSize) { data = bytes; size = bytesSize; }
    DWORD Size() const { return size; }

private:
    void* data = nullptr;
    DWORD size = 0;
};

class RTexture : public ResDescOf<RTexture, ResType::Texture, TextureFields> {
public:
    ~RTexture() override;
    uintptr_t Get(ResourceManager& rm) override;
    void Free() override;
    bool ReadParameter(ScriptParser& p, ResourceManager& rm) override;
    bool IsCreated() const override { return tex != 0; }
    void Adopt(HTEXTURE t) { tex = t; }

    // Objects drawing with the texture hold it, so that a purge of the texture's own group
    // cannot pull it from under another group's sprites.
    void AddUser() { ++users; }
    void RemoveUser();

private:
    void Release();

    HTEXTURE tex = 0;
    int users = 0;
    bool freeWanted = false;
};

// Sound resources are declared so that scripts read the same; the layer has no sound to load them.
class REffect : public ResDescOf<REffect, ResType::Effect, FileFields> {
public:
    uintptr_t Get(ResourceManager&) override { return 0; }
    void Free() override {}
    bool ReadParameter(ScriptParser& p, ResourceManager& rm) override;
};

class RMusic : public ResDescOf<RMusic, ResType::Music, MusicFields> {
public:
    uintptr_t Get(ResourceManager&) override { return 0; }
    void Free() override {}
    bool ReadParameter(ScriptParser& p, ResourceManager& rm) override;
};

class RStream : public ResDescOf<RStream, ResType::Stream, FileFields> {
public:
    uintptr_t Get(ResourceManager&) override { return 0; }
    void Free() override {}
    bool ReadParameter(ScriptParser& p, ResourceManager& rm) override;
};

class RTarget : public ResDescOf<RTarget, ResType::Target, TargetFields> {
public:
    ~RTarget() override { Free(); }
    uintptr_t Get(ResourceManager& rm) override;
    void Free() override;
    bool ReadParameter(ScriptParser& p, ResourceManager& rm) override;

    bool IsCreated() const override { return target != 0; }

private:
    HTARGET target = 0;
};

class RSprite : public ResDescOf<RSprite, ResType::Sprite, SpriteFields> {
public:
    ~RSprite() override;
    uintptr_t Get(ResourceManager& rm) override;
    void Free() override;
    bool ReadParameter(ScriptParser& p, ResourceManager& rm) override;
    bool IsCreated() const override { return sprite != nullptr; }

    // Particle systems draw with the sprite itself, so it outlives a purge until they let go.
    void AddUser() { ++users; }
    void RemoveUser();

private:
    void Release();

    std::unique_ptr<hgeQuadSprite> sprite;
    RTexture* heldTexture = nullptr;
    int users = 0;
    bool freeWanted = false;
};

class RAnimation : public ResDescOf<RAnimation, ResType::Animation, AnimationFields> {
public:
    ~RAnimation() override;
    uintptr_t Get(ResourceManager& rm) override;
    void Free() override;
    bool ReadParameter(ScriptParser& p, ResourceManager& rm) override;

    bool IsCreated() const override { return anim != nullptr; }
private:
    std::unique_ptr<hgeFrameAnimation> anim;
    RTexture* heldTexture = nullptr;
};

class RFont : public ResDescOf<RFont, ResType::Font, FontFields> {
public:
    ~RFont() override;
    uintptr_t Get(ResourceManager& rm) override;
    void Free() override;
    bool ReadParameter(ScriptParser& p, ResourceManager& rm) override;

    bool IsCreated() const override { return font != nullptr; }
private:
    std::unique_ptr<hgeFont> font;
    RTexture* heldTexture = nullptr;  // the sheet its glyphs are cut from, when it shares one
};

class RParticle : public ResDescOf<RParticle, ResType::Particle, ParticleFields> {
public:
    ~RParticle() override;
    uintptr_t Get(ResourceManager& rm) override;
    void Free() override;
    bool ReadParameter(ScriptParser& p, ResourceManager& rm) override;
    bool IsCreated() const override { return emitter != nullptr; }

private:
    std::unique_ptr<hgeEmitter> emitter;
    RSprite* heldSprite = nullptr;
};

class RDistort : public ResDescOf<RDistort, ResType::Distortion, DistortFields> {
public:
    ~RDistort() override;
    uintptr_t Get(ResourceManager& rm) override;
    void Free() override;
    bool ReadParameter(ScriptParser& p, ResourceManager& rm) override;
    bool IsCreated() const override { return mesh != nullptr; }

private:
    std::unique_ptr<hgeDistortionMesh> mesh;
    RTexture* heldTexture = nullptr;
};

class RStringTable : public ResDescOf<RStringTable, ResType::StringTable, FileFields> {
public:
    ~RStringTable() override;
    uintptr_t Get(ResourceManager& rm) override;
    void Free() override;
    bool ReadParameter(ScriptParser& p, ResourceManager& rm) override;
    void Adopt(hgeTextTable* t);

    bool IsCreated() const override { return table != nullptr; }
private:
    std::unique_ptr<hgeTextTable> table;
};

std::unique_ptr<ResDesc> MakeResDesc(ResType type);

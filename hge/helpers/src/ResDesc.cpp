/** @file ResDesc.cpp Reading the descriptors' parameters, and the descriptors that hold plain files and handles. */
#include "ResDesc.h"

#include "ResDescValues.h"
#include "ResourceManager.h"
#include "hgeTextTable.h"

// ---- value readers -------------------------------------------------------------------------

namespace resvalue {

// Every value follows one token ("=", or a separator) that is taken unchecked.
static ScriptParser& ValueToken(ScriptParser& p)
{
    // The first call steps over the "=" or separator without checking what it is; the second lands
    // on the value, which the caller converts from the current token.
    p.NextToken();
    p.NextToken();
    return p;
}

std::string String(ScriptParser& p)
{
    return ValueToken(p).TokenText();
}

int Int(ScriptParser& p)
{
    return ValueToken(p).TokenInt();
}

float Float(ScriptParser& p)
{
    return ValueToken(p).TokenFloat();
}

bool Bool(ScriptParser& p)
{
    return ValueToken(p).TokenBool();
}

uint32_t Color(ScriptParser& p)
{
    return ValueToken(p).TokenColor();
}

namespace {

// One keyword of a constant list and the bit it turns on (set true) or off (set false).
struct BitConstant {
    ScriptToken token;
    int bit;
    bool set;
};

// Each pair shares one bit, so when a list names both, the later one wins; e.g. "COLORADD,
// COLORMUL" leaves BLEND_COLORADD clear.
constexpr BitConstant kBlendConstants[] = {
    {ScriptToken::ColorMul, BLEND_COLORADD, false}, {ScriptToken::ColorAdd, BLEND_COLORADD, true},
    {ScriptToken::AlphaBlend, BLEND_ALPHABLEND, true}, {ScriptToken::AlphaAdd, BLEND_ALPHABLEND, false},
    {ScriptToken::ZWrite, BLEND_ZWRITE, true}, {ScriptToken::NoZWrite, BLEND_ZWRITE, false},
};

// These bit values match HGEANIM_REV, HGEANIM_PINGPONG and HGEANIM_LOOP, so the result can go
// straight to hgeFrameAnimation::SetMode.
constexpr BitConstant kModeConstants[] = {
    {ScriptToken::Forward, 1, false}, {ScriptToken::Reverse, 1, true},
    {ScriptToken::PingPong, 2, true}, {ScriptToken::NoPingPong, 2, false},
    {ScriptToken::Loop, 4, true}, {ScriptToken::NoLoop, 4, false},
};

template <size_t N>
int BitList(ScriptParser& p, ResourceManager& rm, int value, const BitConstant (&table)[N])
{
    // Each round reads a separator and then one constant; the list ends at the first token that is
    // neither "=" nor a separator, which is put back for the block reader. E.g. "= ALPHABLEND,
    // NOZWRITE" sets BLEND_ALPHABLEND, clears BLEND_ZWRITE, then stops at the next line's keyword.
    for (;;) {
        p.NextToken();
        if (p.Token() != ScriptToken::Equals && p.Token() != ScriptToken::Separator) {
            p.PutBack();
            return value;
        }
        p.NextToken();
        bool known = false;
        // The token is matched against every entry; since no token repeats within a table, at most
        // one entry changes the value.
        for (const BitConstant& c : table) {
            if (c.token == p.Token()) {
                value = c.set ? (value | c.bit) : (value & ~c.bit);
                known = true;
            }
        }
        if (known) continue;
        // An unknown constant is logged and leaves the value unchanged; if it is an ordinary word,
        // the loop goes on to look for another separator.
        rm.ScriptError(p, "Unsupported value ", ".");
        // A block end or a keyword is structure, not a value: leave it to the block reader.
        if (p.Token() == ScriptToken::CloseBlock || p.Token() == ScriptToken::End || p.IsResourceKeyword() ||
            p.IsParameterKeyword()) {
            p.PutBack();
            return value;
        }
    }
}

} // namespace

int Blend(ScriptParser& p, ResourceManager& rm, int value) { return BitList(p, rm, value, kBlendConstants); }
int Mode(ScriptParser& p, ResourceManager& rm, int value) { return BitList(p, rm, value, kModeConstants); }

// Each value reads its own leading "=" or comma, so "Rect = 0,0,32,32" gives four values through
// four Float calls.
void Floats(ScriptParser& p, float* out, int count)
{
    for (int i = 0; i < count; ++i) out[i] = Float(p);
}

void Ints(ScriptParser& p, int* out, int count)
{
    for (int i = 0; i < count; ++i) out[i] = Int(p);
}

// Called with the parameter keyword as the current token; false means the keyword is not a sprite
// parameter and nothing was consumed, so the caller can report it.
bool SpriteParameter(ScriptParser& p, ResourceManager& rm, ResDesc& desc, SpriteFields& f)
{
    switch (p.Token()) {
    case ScriptToken::Resgroup: desc.group = Int(p); return true;
    case ScriptToken::TextureParam: f.texture = String(p); return true;
    case ScriptToken::Rect: {
        float r[4];
        Floats(p, r, 4);
        f.x = r[0], f.y = r[1], f.w = r[2], f.h = r[3];
        return true;
    }
    case ScriptToken::Hotspot: {
        float h[2];
        Floats(p, h, 2);
        f.hotX = h[0], f.hotY = h[1];
        return true;
    }
    case ScriptToken::Blendmode: f.blend = Blend(p, rm, f.blend); return true;
    case ScriptToken::Color: f.color = Color(p); return true;
    case ScriptToken::Zorder: f.z = Float(p); return true;
    // Two booleans in order, horizontal flip first.
    case ScriptToken::Flip:
        f.flipX = Bool(p);
        f.flipY = Bool(p);
        return true;
    default: return false;
    }
}

} // namespace resvalue

using namespace resvalue;

namespace {

// Filename and Resgroup are common to every file-backed descriptor; any other keyword returns
// false with nothing read.
bool FileParameter(ScriptParser& p, ResDesc& desc, std::string& file)
{
    switch (p.Token()) {
    case ScriptToken::Filename: file = String(p); return true;
    case ScriptToken::Resgroup: desc.group = Int(p); return true;
    default: return false;
    }
}

} // namespace

// ---- plain files -----------------------------------------------------------------------------

uintptr_t RResource::Get(ResourceManager& rm)
{
    // Loaded at most once: a failed load sets unreadable, and later calls then return 0 without
    // trying the file again.
    if (!data && !unreadable) {
        data = rm.Hge()->Resource_Load(fields.file.c_str(), &size);
        unreadable = !data;
    }
    return uintptr_t(data);
}

void RResource::Free()
{
    if (!data) return;
    // Free takes no manager, so it fetches its own HGE interface and releases it again at once.
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->Resource_Free(data);
    hge->Release();
    data = nullptr;
    size = 0;
}

bool RResource::ReadParameter(ScriptParser& p, ResourceManager&) { return FileParameter(p, *this, fields.file); }

bool REffect::ReadParameter(ScriptParser& p, ResourceManager&) { return FileParameter(p, *this, fields.file); }

bool RStream::ReadParameter(ScriptParser& p, ResourceManager&) { return FileParameter(p, *this, fields.file); }

bool RMusic::ReadParameter(ScriptParser& p, ResourceManager&)
{
    if (p.Token() == ScriptToken::Amplify) {
        fields.amplify = Int(p);
        return true;
    }
    return FileParameter(p, *this, fields.file);
}

// ---- textures and targets ----------------------------------------------------------------------

RTexture::~RTexture()
{
    // Zeroing the user count makes Release run whatever holders remain, since the descriptor
    // itself is going away.
    users = 0;
    Release();
}

uintptr_t RTexture::Get(ResourceManager& rm)
{
    // Asking for the texture again cancels a free that was waiting for its users to leave.
    freeWanted = false;
    if (!tex && !unreadable) {
        tex = rm.Hge()->Texture_Load(fields.file.c_str(), 0, fields.mipmap);
        unreadable = !tex;
    }
    return tex;
}

void RTexture::Free()
{
    // With users still holding the texture, the free is only recorded; RemoveUser performs it when
    // the count reaches zero.
    freeWanted = true;
    if (users == 0) Release();
}

void RTexture::RemoveUser()
{
    // The count never goes below zero, and the texture is released only if a free was asked for
    // meanwhile.
    if (users > 0) --users;
    if (users == 0 && freeWanted) Release();
}

void RTexture::Release()
{
    freeWanted = false;
    if (!tex) return;
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->Texture_Free(tex);
    hge->Release();
    tex = 0;
}

bool RTexture::ReadParameter(ScriptParser& p, ResourceManager&)
{
    if (p.Token() == ScriptToken::Mipmap) {
        fields.mipmap = Bool(p);
        return true;
    }
    return FileParameter(p, *this, fields.file);
}

uintptr_t RTarget::Get(ResourceManager& rm)
{
    // Created once with the declared size; there is no unreadable flag, so a failed creation is
    // tried again on each call.
    if (!target) target = rm.Hge()->Target_Create(fields.width, fields.height, fields.zbuffer);
    return target;
}

void RTarget::Free()
{
    if (!target) return;
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->Target_Free(target);
    hge->Release();
    target = 0;
}

bool RTarget::ReadParameter(ScriptParser& p, ResourceManager&)
{
    switch (p.Token()) {
    case ScriptToken::Resgroup: group = Int(p); return true;
    case ScriptToken::Size:
        // Size gives two integers, width then height.
        fields.width = Int(p);
        fields.height = Int(p);
        return true;
    case ScriptToken::Zbuffer: fields.zbuffer = Bool(p); return true;
    default: return false;
    }
}

// ---- parameters of particles and meshes, string tables ----------------------------------------------

bool RParticle::ReadParameter(ScriptParser& p, ResourceManager&)
{
    if (p.Token() == ScriptToken::SpriteParam) {
        fields.sprite = String(p);
        return true;
    }
    return FileParameter(p, *this, fields.file);
}

// Distortions read their own parameter set: a Mesh size instead of the sprite's hot spot and flip.
bool RDistort::ReadParameter(ScriptParser& p, ResourceManager& rm)
{
    DistortFields& f = fields;
    switch (p.Token()) {
    case ScriptToken::Resgroup: group = Int(p); return true;
    case ScriptToken::TextureParam: f.texture = String(p); return true;
    case ScriptToken::Rect: {
        float r[4];
        Floats(p, r, 4);
        f.x = r[0], f.y = r[1], f.w = r[2], f.h = r[3];
        return true;
    }
    case ScriptToken::Mesh:
        f.columns = Int(p);
        f.rows = Int(p);
        return true;
    case ScriptToken::Blendmode: f.blend = Blend(p, rm, f.blend); return true;
    case ScriptToken::Color: f.color = Color(p); return true;
    case ScriptToken::Zorder: f.z = Float(p); return true;
    default: return false;
    }
}

RStringTable::~RStringTable() = default;

uintptr_t RStringTable::Get(ResourceManager&)
{
    // A table without a valid header is dropped, so Get returns 0 and the file is not read again
    // until the descriptor is remade.
    if (!table && !unreadable) {
        auto loaded = std::make_unique<hgeTextTable>(fields.file.c_str());
        if (loaded->IsLoaded()) table = std::move(loaded);
        unreadable = !table;
    }
    return uintptr_t(table.get());
}

void RStringTable::Free() { table.reset(); }

// Takes ownership of a table read elsewhere, deleting any table held before.
void RStringTable::Adopt(hgeTextTable* t) { table.reset(t); }

bool RStringTable::ReadParameter(ScriptParser& p, ResourceManager&) { return FileParameter(p, *this, fields.file); }

// ---- construction by type -------------------------------------------------------------------------

std::unique_ptr<ResDesc> MakeResDesc(ResType type)
{
    switch (type) {
    // Script descriptors only record which script files have been parsed; any value outside the
    // switch gives null.
    case ResType::Script: return std::make_unique<RScript>();
    case ResType::Resource: return std::make_unique<RResource>();
    case ResType::Texture: return std::make_unique<RTexture>();
    case ResType::Effect: return std::make_unique<REffect>();
    case ResType::Music: return std::make_unique<RMusic>();
    case ResType::Stream: return std::make_unique<RStream>();
    case ResType::Target: return std::make_unique<RTarget>();
    case ResType::Sprite: return std::make_unique<RSprite>();
    case ResType::Animation: return std::make_unique<RAnimation>();
    case ResType::Font: return std::make_unique<RFont>();
    case ResType::Particle: return std::make_unique<RParticle>();
    case ResType::Distortion: return std::make_unique<RDistort>();
    case ResType::StringTable: return std::make_unique<RStringTable>();
    }
    return nullptr;
}

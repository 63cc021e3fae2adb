/** @file ResFuzzTargets.cpp Drives every reader over one input: parse, create, draw, measure, look up. */
#include "ResFuzzTargets.h"

#include "ResourceManager.h"
#include "hge.h"
#include "hgeFont.h"
#include "hgeTextTable.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A 16 x 16 opaque PNG for fonts and scripts that name "g.png".
const unsigned char kTinyPng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x10, 0x00, 0x00, 0x00, 0x10, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0xF3, 0xFF, 0x61, 0x00, 0x00, 0x00,
    0x16, 0x49, 0x44, 0x41, 0x54, 0x78, 0xDA, 0x63, 0xF8, 0x4F, 0x21, 0x60, 0x18, 0x35, 0x60, 0xD4, 0x80, 0x51,
    0x03, 0x86, 0x8B, 0x01, 0x00, 0x5D, 0x78, 0xFC, 0x2E, 0xAD, 0x21, 0xA9, 0x5E, 0x00, 0x00, 0x00, 0x00, 0x49,
    0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82,
};

// Reads the layer's base folder and makes sure it ends with a slash so file names can be appended
// directly; when the layer reports no folder (null), the result is empty and paths stay relative.
std::string Folder(HGE* hge)
{
    const char* base = hge->System_GetState(HGE_BASEFOLDER);
    std::string folder = base ? base : "";
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// When the file cannot be opened, nothing is written and no error is raised; a zero size still
// creates or truncates the file, leaving it empty.
void WriteFile(const std::string& path, const void* data, size_t size)
{
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

// Every byte value once, with line feeds and spaces among them, for drawing and wrapping.
std::string AllBytes()
{
    std::string s;
    // Starts at 1 so the zero byte, which would end the C string handed to the font, never
    // appears. A space follows every multiple of 17, for example after 17, 34 and 255, giving 15
    // spaces; byte 10 supplies the line feed.
    for (int i = 1; i < 256; ++i) {
        s += char(i);
        if (i % 17 == 0) s += ' ';
    }
    return s;
}

void Exercise(hgeFont& font)
{
    // Static, so the 270-byte text is built once per process rather than once per input.
    static const std::string text = AllBytes();
    font.MeasureWidth(text.c_str(), true);
    font.DrawText(400, 300, HGETEXT_RIGHT, text.c_str());
    font.DrawInBox(0, 0, 120, 80, HGETEXT_CENTER | HGETEXT_MIDDLE, "%s", text.c_str());
    // A 1 x 1 box forces a wrap at every word, and the doubled space, empty line and trailing
    // space hit the wrapping edge cases.
    font.DrawInBox(0, 0, 1, 1, HGETEXT_LEFT | HGETEXT_BOTTOM, "%s", "a b  c\n\nd ");
}

// Members initialize in declaration order, so hge is set before Folder reads its base folder; the
// destructor releases the interface this object acquired.
struct Layer {
    HGE* hge = hgeCreate(HGE_VERSION);
    std::string folder = Folder(hge);
    ~Layer() { hge->Release(); }
};

} // namespace

void FuzzStartLayer()
{
    // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array rather than a
    // string literal.
    char pattern[] = "/tmp/res-fuzz-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) std::abort();
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->System_SetState(HGE_HEADLESS, true);
    hge->System_SetState(HGE_USESOUND, false);
    hge->System_SetState(HGE_BASEFOLDER, (std::string(dir) + "/").c_str());
    // The interface is not released here, so the layer stays up.
    if (!hge->System_Initiate()) std::abort();
    // The layer stays up for the life of the fuzzing process.
}

int FuzzResourceScript(const uint8_t* data, size_t size)
{
    Layer layer;
    WriteFile(layer.folder + "g.png", kTinyPng, sizeof kTinyPng);
    // The picture is written first so that any script entry naming "g.png" finds a loadable
    // texture.
    WriteFile(layer.folder + "fuzz.res", data, size);
    ResourceManager rm("fuzz.res");
    // Group 1 comes first, then 0, which means every group. Each pass creates, touches and draws
    // the objects, then purges them.
    for (int g : {1, 0}) {
        rm.Precache(g);
        for (int t = 0; t < kResTypeCount; ++t)
            for (const auto& d : rm.List(ResType(t))) d->Get(rm);
        if (hgeQuadSprite* s = rm.GetSprite("s")) s->Draw(10, 10);
        if (hgeFrameAnimation* a = rm.GetAnimation("a")) {
            a->Play();
            a->Update(1.0f);
            // The enormous time step pushes the frame arithmetic far past any normal frame time.
            a->Update(1e30f);
        }
        rm.Purge(g);
    }
    // Name fallbacks: the picture becomes a texture of group 3, and the script itself is read as a
    // string table in group 4. Only group 3 is purged; the table is left to the manager's
    // destructor.
    rm.GetTexture("g.png", 3);
    rm.GetStringTable("fuzz.res", 4);
    rm.Purge(3);
    return 0;
}

int FuzzFontFile(const uint8_t* data, size_t size)
{
    Layer layer;
    {
        // The in-memory font is built in its own scope over a blank 32 x 32 texture, so it is
        // destroyed before the file-based font loads.
        hgeFont font(reinterpret_cast<const char*>(data), size, "fuzz", layer.hge->Texture_Create(32, 32));
        Exercise(font);
    }
    WriteFile(layer.folder + "g.png", kTinyPng, sizeof kTinyPng);
    WriteFile(layer.folder + "fuzz.fnt", data, size);
    hgeFont font("fuzz.fnt");
    Exercise(font);
    return 0;
}

int FuzzStringTable(const uint8_t* data, size_t size)
{
    // This target never touches the layer, so it takes no Layer.
    const hgeTextTable table(reinterpret_cast<const char*>(data), size, "fuzz");
    for (const char* key : {"LEVEL", "", "A", "B"})
        if (const char* text = table.Lookup(key)) {
            // The volatile store keeps the length from being optimized away, so the whole text is
            // read up to its terminator.
            volatile size_t n = std::string(text).size();
            (void)n;
        }
    return 0;
}

namespace {

// Loads the bytes as a texture and reads every pixel back, and a rectangle over the edge.
void ExerciseTexture(HGE* hge, const void* data, size_t size)
{
    const HTEXTURE tex = hge->Texture_Load(static_cast<const char*>(data), DWORD(size));
    if (!tex) return;
    const int w = hge->Texture_GetWidth(tex), h = hge->Texture_GetHeight(tex);
    if (DWORD* px = hge->Texture_Lock(tex, true)) {
        volatile DWORD sum = 0;
        for (int i = 0; i < w * h; ++i) sum = sum + px[i];
        hge->Texture_Unlock(tex);
    }
    // The rectangle starts at the last pixel and reaches one pixel past the right and bottom
    // edges.
    hge->Texture_Lock(tex, true, w - 1, h - 1, 2, 2);
    hge->Texture_Unlock(tex);
    hge->Texture_Free(tex);
}

} // namespace

int FuzzDdsFile(const uint8_t* data, size_t size)
{
    Layer layer;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    // Inputs shorter than 4 bytes grow, because all n bytes are replaced by four; for example, an
    // empty input becomes exactly "DDS ".
    bytes.replace(0, std::min<size_t>(4, bytes.size()), "DDS ");
    ExerciseTexture(layer.hge, bytes.data(), bytes.size());
    return 0;
}

int FuzzImageFile(const uint8_t* data, size_t size)
{
    Layer layer;
    ExerciseTexture(layer.hge, data, size);
    return 0;
}

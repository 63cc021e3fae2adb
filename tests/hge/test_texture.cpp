/** @file test_texture.cpp Texture loading, sizes, locking and the failures of hostile image data. */
#include "test_graphics_fixture.h"

#include "PngBytes.h"

#include <algorithm>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

// An image whose pixel (x, y) has red = x, green = y, so a misplaced pixel shows.
std::vector<DWORD> Gradient(int w, int h)
{
    // Pixels are stored row by row at index y * w + x; converting to size_t before the multiply
    // keeps a large w * h from overflowing int.
    std::vector<DWORD> argb(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Channels wrap at 256, so in a 300-wide image x = 299 gives red 299 & 0xFF = 43. Blue
            // 7 and full alpha are the same everywhere, so a swapped or dropped channel shows.
            argb[size_t(y) * w + x] = ARGB(255, x & 0xFF, y & 0xFF, 7);
        }
    }
    return argb;
}

// Encodes the w by h gradient as a PNG, or as a JPEG at quality 95 when jpeg is true, and returns
// the whole file's bytes.
std::vector<unsigned char> Encode(int w, int h, bool jpeg)
{
    std::vector<unsigned char> rgba;
    // Each DWORD pixel is split into R, G, B and A bytes in that order, the four-channel layout
    // the stb writers take.
    for (DWORD px : Gradient(w, h)) {
        rgba.insert(rgba.end(), {BYTE(GETR(px)), BYTE(GETG(px)), BYTE(GETB(px)), BYTE(GETA(px))});
    }
    std::vector<unsigned char> file;
    // The lambda captures nothing, so it converts to the plain function pointer the stb writers
    // take. The output vector arrives through ctx, and since the writer may call the lambda
    // several times, each call appends its chunk.
    auto sink = [](void* ctx, void* data, int size) {
        auto* out = static_cast<std::vector<unsigned char>*>(ctx);
        out->insert(out->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
    };
    if (jpeg) {
        stbi_write_jpg_to_func(sink, &file, w, h, 4, rgba.data(), 95);
    } else {
        // The row stride is w * 4 bytes because rows are packed four channels to a pixel, with no
        // padding.
        stbi_write_png_to_func(sink, &file, w, h, 4, rgba.data(), w * 4);
    }
    return file;
}

// Writes v little-endian into the four bytes starting at at. It indexes rather than appends, so
// those bytes must already exist.
void Put32(std::vector<unsigned char>& out, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        out[at + i] = BYTE(v >> (8 * i));
    }
}

// A DDS header with either a four-character code or an uncompressed RGB format.
std::vector<unsigned char> DdsHeader(int w, int h, const char* fourCC, uint32_t bits = 0, uint32_t r = 0,
                                     uint32_t g = 0, uint32_t b = 0, uint32_t a = 0)
{
    // A DDS file's first 128 bytes: the magic, then the 124-byte header with the height at 12, the
    // width at 16 and the 32-byte pixel-format block at 76.
    std::vector<unsigned char> out(128, 0);
    Put32(out, 0, 0x20534444);
    Put32(out, 4, 124);
    Put32(out, 12, uint32_t(h));
    Put32(out, 16, uint32_t(w));
    Put32(out, 76, 32);
    // With a code, the pixel-format flags hold only the four-character-code bit, and the code goes
    // at 84. Otherwise the RGB flag is set, plus the alpha-pixels flag only when an alpha mask is
    // given, and the bit count and four masks follow at 88 to 104.
    if (fourCC) {
        Put32(out, 80, 0x4);
        std::memcpy(&out[84], fourCC, 4);
    } else {
        Put32(out, 80, 0x40 | (a ? 0x1 : 0));
        Put32(out, 88, bits);
        Put32(out, 92, r);
        Put32(out, 96, g);
        Put32(out, 100, b);
        Put32(out, 104, a);
    }
    return out;
}

// Each test gets a fresh Graphics over a FakeGraphicsHost, which serves host.files, counts loads
// and frees, and records error messages.
class TextureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // No window is given, since these tests need only textures and never a shown picture.
        gfx = Graphics::Create(host, nullptr, 800, 600, false, true);
        ASSERT_TRUE(gfx->Init());
    }

    // A nonzero size makes TextureLoad take the pointer as the image's bytes instead of as a file
    // name.
    HTEXTURE LoadFromMemory(const std::vector<unsigned char>& bytes)
    {
        return gfx->TextureLoad(reinterpret_cast<const char*>(bytes.data()), DWORD(bytes.size()), false);
    }

    FakeGraphicsHost host;
    std::unique_ptr<Graphics> gfx;
};

}  // namespace

TEST_F(TextureTest, SizesArePaddedToPowersOfTwo)
{
    // 300 by 200 is padded up to the next powers of two, 512 by 256, while the image-size query
    // keeps 300 by 200.
    host.files["pic.png"] = Encode(300, 200, false);
    HTEXTURE tex = gfx->TextureLoad("pic.png", 0, false);
    ASSERT_NE(tex, 0u);
    EXPECT_EQ(gfx->TextureGetWidth(tex, true), 300);
    EXPECT_EQ(gfx->TextureGetHeight(tex, true), 200);
    EXPECT_EQ(gfx->TextureGetWidth(tex, false), 512);
    EXPECT_EQ(gfx->TextureGetHeight(tex, false), 256);
    EXPECT_EQ(host.frees, host.loads);  // the file's bytes are given back

    // A created texture holds no picture, so its image size reads 0. Only its texture size is set:
    // 100 rounds up to 128 and 64 is kept.
    HTEXTURE made = gfx->TextureCreate(100, 64);
    EXPECT_EQ(gfx->TextureGetWidth(made, true), 0);
    EXPECT_EQ(gfx->TextureGetHeight(made, true), 0);
    EXPECT_EQ(gfx->TextureGetWidth(made, false), 128);
    EXPECT_EQ(gfx->TextureGetHeight(made, false), 64);

    gfx->TextureFree(tex);
    EXPECT_EQ(gfx->TextureGetWidth(tex, false), 0);  // a stale handle is no texture
    // The freed handle must not be handed out again; otherwise the stale tex would come alive as
    // this new texture.
    HTEXTURE reused = gfx->TextureCreate(8, 8);
    EXPECT_NE(reused, tex);
    EXPECT_EQ(gfx->TextureGetWidth(tex, false), 0);
    // Freeing handle 0 and freeing tex a second time must both stay silent, as the empty error
    // list then checks.
    gfx->TextureFree(0);
    gfx->TextureFree(tex);
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(TextureTest, ImageLiesUnscaledInTheTopLeftCorner)
{
    for (bool jpeg : {false, true}) {
        SCOPED_TRACE(jpeg ? "jpeg" : "png");
        // Both encodings of the same gradient go through the memory path. JPEG is lossy, hence the
        // tolerance of 6 per channel.
        HTEXTURE tex = LoadFromMemory(Encode(300, 200, jpeg));
        ASSERT_NE(tex, 0u);
        const DWORD* p = gfx->TextureLock(tex, true, 0, 0, 0, 0);
        ASSERT_NE(p, nullptr);
        const int tolerance = jpeg ? 6 : 0;
        EXPECT_TRUE(ColorNear(p[0], ARGB(255, 0, 0, 7), tolerance));
        // Rows are 512 texels apart because the lock spans the padded texture. 199 * 512 + 299 is
        // the picture's last texel, and the texel one to its right starts the padding column.
        EXPECT_TRUE(ColorNear(p[199 * 512 + 299], ARGB(255, 299 & 0xFF, 199, 7), tolerance));
        EXPECT_TRUE(ColorNear(p[100 * 512 + 150], ARGB(255, 150, 100, 7), tolerance));
        EXPECT_EQ(p[0] >> 24, 255u);
        EXPECT_EQ(p[199 * 512 + 300], 0u);  // padding is transparent
        EXPECT_EQ(p[200 * 512 + 10], 0u);
        gfx->TextureUnlock(tex);
    }
    // Single texels, as a hit test reads them, inside the picture and in its padding.
    HTEXTURE tex = LoadFromMemory(Encode(300, 200, false));
    const struct {
        int x, y;
        DWORD expected;
    } texels[] = {{299, 199, ARGB(255, 299 & 0xFF, 199, 7)}, {150, 100, ARGB(255, 150, 100, 7)},
                  {300, 10, 0}, {511, 255, 0}, {10, 200, 0}};
    for (const auto& t : texels) {
        // A 1 by 1 lock returns a pointer to that texel itself, so *p is read directly; (511, 255)
        // is the padded texture's last texel.
        const DWORD* p = gfx->TextureLock(tex, true, t.x, t.y, 1, 1);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(*p, t.expected) << t.x << ", " << t.y;
        gfx->TextureUnlock(tex);
    }
    EXPECT_TRUE(host.errors.empty());
}

// Every PNG colour type and depth becomes 8-bit ARGB: palettes and tRNS give alpha, grey
// fills all three channels, 16-bit channels keep their high byte, no alpha means opaque.
TEST_F(TextureTest, EveryPngLayoutBecomesArgb)
{
    using std::string_literals::operator""s;
    const struct {
        const char* name;
        int colourType, depth;
        std::string row, palette, transparency;
        DWORD left, right;
    } cases[] = {
        {"grey 8", 0, 8, "\x00\x80"s, {}, {}, 0xFF000000, 0xFF808080},
        {"grey 4", 0, 4, "\x0F"s, {}, {}, 0xFF000000, 0xFFFFFFFF},
        {"grey 8 keyed", 0, 8, "\x00\x80"s, {}, "\x00\x80"s, 0xFF000000, 0x00808080},
        {"grey alpha", 4, 8, "\x40\x80\xFF\x00"s, {}, {}, 0x80404040, 0x00FFFFFF},
        {"rgb 8", 2, 8, "\x01\x02\x03\x04\x05\x06"s, {}, {}, 0xFF010203, 0xFF040506},
        {"rgb 8 keyed", 2, 8, "\x01\x02\x03\x04\x05\x06"s, {}, "\x00\x01\x00\x02\x00\x03"s, 0x00010203, 0xFF040506},
        {"rgb 16", 2, 16, "\x12\x34\x56\x78\x9A\xBC\xFF\xFF\x00\x00\x80\x01"s, {}, {}, 0xFF12569A, 0xFFFF0080},
        {"rgba 8", 6, 8, "\x01\x02\x03\x04\x05\x06\x07\x08"s, {}, {}, 0x04010203, 0x08050607},
        {"rgba 16", 6, 16, "\x01\x00\x02\x00\x03\x00\x04\x00\xFF\x00\xFF\x00\xFF\x00\xFF\x00"s, {}, {}, 0x04010203,
         0xFFFFFFFF},
        {"palette 8", 3, 8, "\x01\x00"s, "\x0A\x14\x1E\x28\x32\x3C"s, "\x80"s, 0xFF28323C, 0x800A141E},
        {"palette 1", 3, 1, "\x40"s, "\x0A\x14\x1E\x28\x32\x3C"s, {}, 0xFF0A141E, 0xFF28323C},
    };
    // Worked examples: in grey 4, the byte 0x0F holds nibbles 0 and 15, and 15 of 15 scales to
    // 255. In rgb 16, 0x1234 keeps its high byte 0x12. In palette 1, the byte 0x40 gives indices 0
    // and 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds a PNG of one row with two pixels, which the size checks below expect.
        HTEXTURE tex = LoadFromMemory(pngbytes::Make(2, c.colourType, c.depth, {c.row}, c.palette, c.transparency));
        ASSERT_NE(tex, 0u);
        EXPECT_EQ(gfx->TextureGetWidth(tex, true), 2);
        EXPECT_EQ(gfx->TextureGetHeight(tex, true), 1);
        const DWORD* p = gfx->TextureLock(tex, true, 0, 0, 0, 0);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p[0], c.left);
        EXPECT_EQ(p[1], c.right);
        gfx->TextureUnlock(tex);
        gfx->TextureFree(tex);
    }
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(TextureTest, LoadingFromMemoryNeverFreesTheCallersBytes)
{
    const std::vector<unsigned char> png = Encode(4, 4, false);
    const std::vector<unsigned char> garbage(100, 0x5A);
    // Covers a valid PNG and bytes no decoder accepts; on neither path may the caller's buffer be
    // freed or altered.
    for (const auto* bytes : {&png, &garbage}) {
        const std::vector<unsigned char> before = *bytes;
        // A heap block of our own: a wrong free of it would be caught by the allocator or the sanitizer.
        auto* block = static_cast<unsigned char*>(std::malloc(bytes->size()));
        std::memcpy(block, bytes->data(), bytes->size());
        // The returned handle is ignored: only the buffer's contents and its survival are checked.
        gfx->TextureLoad(reinterpret_cast<const char*>(block), DWORD(bytes->size()), false);
        EXPECT_EQ(std::vector<unsigned char>(block, block + bytes->size()), before);
        std::free(block);
    }
    // Memory loads never go through the host, so the host has read and freed nothing.
    EXPECT_EQ(host.frees, 0);
    EXPECT_EQ(host.loads, 0);
}

TEST_F(TextureTest, BadDataGivesNoTextureAndOneError)
{
    std::vector<unsigned char> truncatedPng = Encode(64, 64, false);
    truncatedPng.resize(truncatedPng.size() / 2);
    std::vector<unsigned char> hugePng = Encode(2, 2, false);
    // Offset 16 is the IHDR width. Put32 writes 00 01 00 00, which big-endian reads as 0x00010000
    // = 65536.
    Put32(hugePng, 16, 0x100);  // PNG is big-endian: width 65536
    std::vector<unsigned char> truncatedDds = DdsHeader(64, 64, "DXT5");
    // A 64 by 64 DXT5 image needs 256 blocks of 16 bytes, 4096 bytes in all, but only 100 follow
    // the header.
    truncatedDds.resize(128 + 100);
    std::vector<unsigned char> oddDds = DdsHeader(4, 4, "ATI2");
    oddDds.resize(128 + 16);
    // A DXT1 header claiming 100000 texels across, with no data after it.
    std::vector<unsigned char> hugeDds = DdsHeader(100000, 4, "DXT1");
    std::vector<std::vector<unsigned char>> bad = {
        std::vector<unsigned char>(1000, 0x5A), {'D', 'D', 'S', ' '}, truncatedPng, hugePng, truncatedDds,
        oddDds, hugeDds, {0x89, 'P', 'N', 'G'}, {0xFF, 0xD8, 0xFF, 0xE0}, Encode(8, 8, true),
    };
    // The JPEG cut off inside its header.
    bad.back().resize(40);
    int i = 0;
    for (const auto& bytes : bad) {
        SCOPED_TRACE(i++);
        // Clearing first makes the size check count this load's messages alone: exactly one, never
        // a second from a deeper layer.
        host.errors.clear();
        // Every case is served under the name bad.png, DDS and JPEG bytes included.
        host.files["bad.png"] = bytes;
        EXPECT_EQ(gfx->TextureLoad("bad.png", 0, false), 0u);
        ASSERT_EQ(host.errors.size(), 1u);
        EXPECT_EQ(host.errors[0], "Can't create texture");
    }
    // Each file read from the host is given back, even when decoding fails.
    EXPECT_EQ(host.frees, host.loads);

    // A missing file was reported by the loader already: no second message.
    host.errors.clear();
    EXPECT_EQ(gfx->TextureLoad("missing.png", 0, false), 0u);
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0], "Can't load resource: missing.png");

    host.errors.clear();
    // Zero width and a height of 1 << 20 both fail, as does a negative render-target width, and
    // each failure logs its own message.
    EXPECT_EQ(gfx->TextureCreate(0, 16), 0u);
    EXPECT_EQ(gfx->TextureCreate(16, 1 << 20), 0u);
    EXPECT_EQ(gfx->TargetCreate(-1, 16, false), 0u);
    EXPECT_EQ(host.errors, (std::vector<std::string>{"Can't create texture", "Can't create texture",
                                                     "Can't create render target texture"}));
}

TEST_F(TextureTest, PicturesDecodedAheadLoadAsIfReadNowAndFailTheSameWay)
{
    host.files["ahead.png"] = Encode(300, 200, false);
    host.files["now.png"] = Encode(300, 200, false);
    host.files["bad.png"] = std::vector<unsigned char>(500, 0x5A);
    // Queueing reads the file at once, so the duplicate ahead.png is read only once and
    // missing.png is reported here, not later.
    for (const char* name : {"ahead.png", "ahead.png", "bad.png", "missing.png"})
        gfx->TextureDecodeAhead(name);
    EXPECT_EQ(host.loads, 2) << "a file queued twice is read once";
    EXPECT_EQ(host.errors, std::vector<std::string>{"Can't load resource: missing.png"});

    HTEXTURE ahead = gfx->TextureLoad("ahead.png", 0, false);
    HTEXTURE now = gfx->TextureLoad("now.png", 0, false);
    ASSERT_NE(ahead, 0u);
    ASSERT_NE(now, 0u);
    EXPECT_EQ(gfx->TextureGetWidth(ahead, true), 300);
    EXPECT_EQ(gfx->TextureGetHeight(ahead, false), 256);
    const DWORD* a = gfx->TextureLock(ahead, true, 0, 0, 0, 0);
    // Only the 200 picture rows are compared, each 512 texels wide including its padding.
    const std::vector<DWORD> aheadPixels(a, a + 512 * 200);
    gfx->TextureUnlock(ahead);
    const DWORD* n = gfx->TextureLock(now, true, 0, 0, 0, 0);
    EXPECT_TRUE(std::equal(aheadPixels.begin(), aheadPixels.end(), n));
    gfx->TextureUnlock(now);

    // Failures read as they would without the worker: one message each, never two.
    host.errors.clear();
    // bad.png failed in the worker, and its message comes now, once. missing.png was reported when
    // queued, so loading it adds nothing.
    EXPECT_EQ(gfx->TextureLoad("bad.png", 0, false), 0u);
    EXPECT_EQ(gfx->TextureLoad("missing.png", 0, false), 0u);
    EXPECT_EQ(host.errors, std::vector<std::string>{"Can't create texture"});

    // The picture is handed over once; a second load reads the file again.
    const int loads = host.loads;
    EXPECT_NE(gfx->TextureLoad("ahead.png", 0, false), 0u);
    EXPECT_EQ(host.loads, loads + 1);

    // Whatever is still queued at shut-down is dropped with the worker.
    gfx->TextureDecodeAhead("now.png");
    gfx->Shutdown();
    // Frees matching loads after shutdown shows that the bytes of anything still queued were given
    // back.
    EXPECT_EQ(host.frees, host.loads);
}

// Waiting for a picture the worker is on, the caller decodes the ones behind it: taken in any
// order, each comes out once and as its own file.
TEST_F(TextureTest, PicturesDecodedAheadByTwoThreadsEachReachTheirOwnTexture)
{
    std::vector<std::string> names;
    for (int i = 0; i < 16; ++i) {
        names.push_back("pic" + std::to_string(i) + ".png");
        // Each file has its own size, 40 + 7i by 30 + i, so a picture reaching the wrong texture
        // shows in the size checks.
        host.files[names.back()] = Encode(40 + 7 * i, 30 + i, false);
    }
    for (const std::string& name : names)
        gfx->TextureDecodeAhead(name.c_str());
    const int loads = host.loads;
    // The step goes 0, 1, 3, 4, 6, 7, 9, 10, 12, 13, 15: in queue order but skipping 2, 5, 8, 11
    // and 14, which stay queued behind the ones taken.
    for (int i = 0; i < 16; i += (i % 3 == 0 ? 1 : 2)) {
        HTEXTURE tex = gfx->TextureLoad(names[size_t(i)].c_str(), 0, false);
        ASSERT_NE(tex, 0u) << i;
        EXPECT_EQ(gfx->TextureGetWidth(tex, true), 40 + 7 * i);
        EXPECT_EQ(gfx->TextureGetHeight(tex, true), 30 + i);
    }
    // The second pass takes every name. The skipped ones come from the queue, and those already
    // taken are read from their files again.
    for (int i = 0; i < 16; ++i) {
        HTEXTURE tex = gfx->TextureLoad(names[size_t(i)].c_str(), 0, false);
        ASSERT_NE(tex, 0u) << i;
        EXPECT_EQ(gfx->TextureGetWidth(tex, true), 40 + 7 * i);
    }
    EXPECT_EQ(host.errors, std::vector<std::string>{});
    EXPECT_GT(host.loads, loads) << "the pictures taken in the first pass are read again";
}

TEST_F(TextureTest, LockRules)
{
    HTEXTURE tex = gfx->TextureCreate(16, 16);
    DWORD* whole = gfx->TextureLock(tex, false, 0, 0, 0, 0);
    ASSERT_NE(whole, nullptr);
    // Texel (3, 5) of the 16-wide texture; the later locks reach it from different corners.
    whole[5 * 16 + 3] = 0xFF123456;
    // Each failed lock logs "Can't lock texture". This one and the seven below make up the eight
    // the last check counts; the second unlock adds none.
    EXPECT_EQ(gfx->TextureLock(tex, true, 0, 0, 0, 0), nullptr);  // locked twice
    gfx->TextureUnlock(tex);
    gfx->TextureUnlock(tex);  // a second unlock is harmless

    // A rectangle starts at its corner, rows a texture's width apart; width 0 means the whole texture.
    const DWORD* rect = gfx->TextureLock(tex, true, 3, 4, 2, 2);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect[16], 0xFF123456u);
    gfx->TextureUnlock(tex);
    // Width 0 locks the whole texture from its origin, with left and top ignored, so the texel is
    // back at 5 * 16 + 3.
    const DWORD* zeroWidth = gfx->TextureLock(tex, true, 3, 4, 0, 2);
    ASSERT_NE(zeroWidth, nullptr);
    EXPECT_EQ(zeroWidth[5 * 16 + 3], 0xFF123456u);
    gfx->TextureUnlock(tex);

    struct BadRect {
        int left, top, w, h;
    };
    // Each rectangle breaks a bound: 10 + 7 runs past 16, top 16 is past the last row, left -1 and
    // width -4 are negative, and 0x7FFFFFFF + 2 overflows int.
    for (const BadRect& r : {BadRect{10, 0, 7, 1}, BadRect{0, 16, 1, 1}, BadRect{-1, 0, 2, 2},
                             BadRect{0, 0, -4, 2}, BadRect{0x7FFFFFFF, 0, 2, 2}}) {
        EXPECT_EQ(gfx->TextureLock(tex, true, r.left, r.top, r.w, r.h), nullptr);
    }
    EXPECT_EQ(gfx->TextureLock(0, true, 0, 0, 0, 0), nullptr);
    // A handle that belongs to no texture, offset from a live one.
    EXPECT_EQ(gfx->TextureLock(tex + 12345, true, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(host.errors, std::vector<std::string>(8, "Can't lock texture"));
}

TEST_F(TextureTest, DdsFiles)
{
    // Uncompressed 32-bit with alpha, 3 x 2.
    std::vector<unsigned char> argb = DdsHeader(3, 2, nullptr, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
    for (uint32_t px : {0x80FF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu, 0xFF000000u, 0x00123456u}) {
        // Each pixel is written little-endian, so it reads back unchanged as an ARGB DWORD.
        argb.insert(argb.end(), {BYTE(px), BYTE(px >> 8), BYTE(px >> 16), BYTE(px >> 24)});
    }
    HTEXTURE tex = LoadFromMemory(argb);
    ASSERT_NE(tex, 0u);
    EXPECT_EQ(gfx->TextureGetWidth(tex, true), 3);
    EXPECT_EQ(gfx->TextureGetWidth(tex, false), 4);
    const DWORD* p = gfx->TextureLock(tex, true, 0, 0, 0, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[0], 0x80FF0000u);
    EXPECT_EQ(p[2], 0xFF0000FFu);
    // Width 3 pads to 4, so the second row's third pixel sits at 4 + 2, and its alpha of 0 is kept
    // as given.
    EXPECT_EQ(p[4 + 2], 0x00123456u);
    gfx->TextureUnlock(tex);

    // 16-bit 565 without alpha: opaque, channels widened to 8 bits.
    std::vector<unsigned char> rgb565 = DdsHeader(1, 1, nullptr, 16, 0xF800, 0x07E0, 0x001F);
    // Little-endian 0xF800 fills the red mask, and 31 of 31 widens to 255, giving 0xFFFF0000.
    rgb565.insert(rgb565.end(), {0x00, 0xF8});  // pure red
    tex = LoadFromMemory(rgb565);
    p = gfx->TextureLock(tex, true, 0, 0, 0, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[0], 0xFFFF0000u);
    gfx->TextureUnlock(tex);

    // DXT1, one 4 x 4 block: colour 0 white, colour 1 black, every texel colour 0.
    std::vector<unsigned char> dxt1 = DdsHeader(4, 4, "DXT1");
    // Two colour endpoints, 0xFFFF and 0x0000, then four index bytes of 0, which select colour 0
    // for all sixteen texels.
    dxt1.insert(dxt1.end(), {0xFF, 0xFF, 0x00, 0x00, 0, 0, 0, 0});
    tex = LoadFromMemory(dxt1);
    ASSERT_NE(tex, 0u);
    EXPECT_EQ(gfx->TextureGetWidth(tex, true), 4);
    EXPECT_EQ(gfx->TextureLock(tex, true, 0, 0, 0, 0), nullptr);  // compressed: no pixels, no message
    EXPECT_TRUE(host.errors.empty());
}

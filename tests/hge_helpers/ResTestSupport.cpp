/** @file ResTestSupport.cpp The scratch folder, the layer's start and stop, and PNG writing for the tests. */
#include "ResTestSupport.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace restest {

// Writes argb into each pixel of the w-by-h rectangle whose top-left is (x, y). There is no
// clipping, so the rectangle must lie inside the picture. A zero or negative w or h writes
// nothing.
void Picture::Fill(int x, int y, int w, int h, uint32_t argb)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) At(i, j) = argb;
}

void LayerTest::SetUp()
{
    std::string pattern = (fs::temp_directory_path() / "res-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs the writable buffer of pattern. A null
    // result means no folder was made, and the assertion ends SetUp there with hge still null.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    hge = hgeCreate(HGE_VERSION);
    // Headless mode is the inverse of rendering. A fixture that wants a real renderer must set
    // rendering in its constructor, before SetUp runs.
    hge->System_SetState(HGE_HEADLESS, !rendering);
    hge->System_SetState(HGE_WINDOWED, true);
    hge->System_SetState(HGE_USESOUND, false);
    hge->System_SetState(HGE_BASEFOLDER, Root().c_str());
    // Log() reads root/"app.log", so this name and that path must stay in step.
    hge->System_SetState(HGE_LOGFILE, "app.log");
    ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
    // Drops whatever the engine logged while starting, so a test's first NewLog returns only its
    // own output.
    NewLog();
}

void LayerTest::TearDown()
{
    // hge can still be null here when SetUp stopped at the mkdtemp assertion.
    if (hge) {
        hge->System_Shutdown();
        hge->Release();
    }
    // The error_code overload keeps a failed removal from throwing inside TearDown.
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

void LayerTest::Write(const std::string& relative, const std::string& content) const
{
    const fs::path p = root / relative;
    fs::create_directories(p.parent_path());
    // Binary mode writes the bytes unchanged, including the \r\n line ends of kFont. The temporary
    // stream closes at the end of the statement, so the file is complete when Write returns.
    std::ofstream(p, std::ios::binary) << content;
}

void LayerTest::WritePng(const std::string& relative, const Picture& picture) const
{
    // Each ARGB word becomes R, G, B, A bytes for the 4-channel PNG writer, so 0x80FF0000 becomes
    // FF 00 00 80.
    std::vector<uint8_t> rgba;
    rgba.reserve(picture.pixels.size() * 4);
    for (uint32_t c : picture.pixels) {
        rgba.push_back(uint8_t(c >> 16));
        rgba.push_back(uint8_t(c >> 8));
        rgba.push_back(uint8_t(c));
        rgba.push_back(uint8_t(c >> 24));
    }
    const fs::path p = root / relative;
    fs::create_directories(p.parent_path());
    ASSERT_TRUE(stbi_write_png(p.string().c_str(), picture.width, picture.height, 4, rgba.data(),
                               picture.width * 4));
}

std::string LayerTest::Log() const
{
    std::ifstream in(root / "app.log", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string LayerTest::NewLog()
{
    const std::string all = Log();
    // logSeen is a byte offset into the log. If the log is now shorter than that, nothing counts
    // as new and logSeen drops to the new size.
    const std::string fresh = all.size() > logSeen ? all.substr(logSeen) : std::string();
    logSeen = all.size();
    return fresh;
}

} // namespace restest

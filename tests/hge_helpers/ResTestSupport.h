/** @file ResTestSupport.h A headless layer over a scratch data folder, with pictures written on demand. */
#pragma once

#include "hge.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace restest {

namespace fs = std::filesystem;

// ARGB pixels of a picture, row by row.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    Picture(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}
    uint32_t& At(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    void Fill(int x, int y, int w, int h, uint32_t argb);
};

class LayerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file under the scratch folder; relative names use forward slashes.
    void Write(const std::string& relative, const std::string& content) const;
    void WritePng(const std::string& relative, const Picture& picture) const;
    std::string Log() const;
    // What the log gained since the last call.
    std::string NewLog();
    std::string Root() const { return root.string() + "/"; }

    HGE* hge = nullptr;
    fs::path root;
    size_t logSeen = 0;
    // Whether to open a real (offscreen) renderer instead of the headless one.
    bool rendering = false;
};

} // namespace restest

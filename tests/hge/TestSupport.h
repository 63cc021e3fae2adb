/** @file TestSupport.h A headless layer and a scratch folder for the layer's tests. */
#pragma once

#include "hge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

// A fresh folder under the system's temp folder, removed afterwards.
class ScratchDir {
public:
    ScratchDir()
    {
        std::string pattern = (fs::temp_directory_path() / "marelune-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~ScratchDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }
    std::string str() const { return path_.string() + "/"; }

    void Write(const std::string& relative, const std::string& content) const
    {
        fs::path p = path_ / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }
    std::string Read(const std::string& relative) const
    {
        std::ifstream in(path_ / relative, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

private:
    fs::path path_;
};

// The layer started without a display, with its log and base folder in a scratch folder.
class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hge = hgeCreate(HGE_VERSION);
        hge->System_SetState(HGE_HEADLESS, true);
        hge->System_SetState(HGE_BASEFOLDER, dir.str().c_str());
        hge->System_SetState(HGE_LOGFILE, "app.log");
        ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
    }
    void TearDown() override
    {
        hge->System_SetClock(nullptr);
        hge->System_Shutdown();
        hge->Release();
    }
    std::string Log() const { return dir.Read("app.log"); }

    ScratchDir dir;
    HGE* hge = nullptr;
};

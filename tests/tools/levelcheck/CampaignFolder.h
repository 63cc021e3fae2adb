/** @file CampaignFolder.h A small but complete campaign in a temp folder, and levelcheck run over it as a process. */
#pragma once

#include <string>

namespace LevelcheckTest {

// A swap level the bot wins at once: one stone, a crab four cells from its chest.
std::string SwapLevel(const std::string& time = "300");

struct SCampaign {
    int levels = 224;
    int tools = 44;
    int fishKinds = 9;
    int buildings = 4;
    int powerupTokens = 6;
    std::string firstLevelName = "1";
    // What level 1 is; the others alternate between a swap and a hidden-object level.
    std::string firstLevel = SwapLevel();
    bool writeFirstLevel = true;
    // The swap level played at every odd level from 3 on.
    std::string swapLevel = SwapLevel();
};

class CampaignFolder {
public:
    explicit CampaignFolder(const SCampaign& campaign = {});
    ~CampaignFolder();
    CampaignFolder(const CampaignFolder&) = delete;
    CampaignFolder& operator=(const CampaignFolder&) = delete;

    const std::string& Data() const { return data; }
    // A file under the data folder, by its path from there ("Level/x.xml").
    void Write(const std::string& path, const std::string& text) const;

    static constexpr const char* kFirstLevel = "data/Level/first.xml";

private:
    std::string root;
    std::string data;
};

struct SRun {
    int status = -1;
    std::string out;  // the standard output: one problem per line, then the solver's figures
};

SRun RunLevelcheck(const std::string& arguments);

// Whether the checker's output holds a row "<file>: ..." that says the reason.
bool Reports(const std::string& out, const std::string& file, const std::string& reason);
// The level placed as the campaign's first is refused, with a row giving the reason.
void ExpectFirstLevelReported(const std::string& level, const char* fault, const char* reason);

}  // namespace LevelcheckTest

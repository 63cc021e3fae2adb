/** @file CampaignFolder.cpp Writing the six global files, a resource script, a string table and the levels. */
#include "CampaignFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace LevelcheckTest {

namespace {

// A hidden-object level with two units and three objects, of which target_count asks for 2. Its
// unit names are keys in the string table the constructor writes, and its sprites are named in
// Sprites().
const char* const kHiddenLevel =
    "<?xml version=\"1.0\"?>\n<level><hidden>\n"
    "<unit><id>1</id><name>HO_SHELL</name><sprite>HO_Shell</sprite></unit>\n"
    "<unit><id>2</id><name>HO_STAR</name><sprite>HO_Star</sprite></unit>\n"
    "<field><object><id>1</id><x>100</x><y>100</y><z>1</z></object>"
    "<object><id>2</id><x>300</x><y>200</y><z>1</z></object>"
    "<object><id>1</id><x>500</x><y>300</y><z>1</z></object></field>\n"
    "<target_count>2</target_count><time>120</time>\n</hidden></level>\n";

// One opaque pixel: the only picture the campaign needs.
const std::string kPixelPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01"
    "\x08\x06\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c\x63\x30\x4e\x9b\xf9"
    "\x1f\x00\x04\x34\x02\x32\x5b\x2d\x0a\xe0\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    70);

// The resource script names every sprite and animation the other files refer to: the levels,
// hidden units, tools, obstacles, local map and tokens. All of them are cut from the one-pixel
// texture.
std::string Sprites()
{
    // Group 1 is the start-up group, without which the game does not start.
    std::string out = "Texture \"Tex\" { filename = \"data\\Images\\pixel.png\" resgroup = 1 }\n";
    for (const char* name : {"Stone01", "HO_Shell", "HO_Star", "ToolPart", "Rock", "MapBack", "Building"})
        out += std::string("Sprite \"") + name + "\" { texture = \"Tex\" rect = 0,0,50,50 }\n";
    // There are nine Fish animations, Fish00 to Fish08, one for each fish kind written by default
    // (fishKinds = 9).
    std::string animations[] = {"Coin", "Coral", "Jewel", "Life", "Power", "Fish00", "Fish01", "Fish02", "Fish03",
                                "Fish04", "Fish05", "Fish06", "Fish07", "Fish08"};
    for (const std::string& name : animations)
        out += "Animation \"" + name + "\" { texture = \"Tex\" rect = 0,0,50,50 frames = 1 fps = 1 }\n";
    return out;
}

// Writes one token of the given type with resource amount 1 and the given animation.
std::string Token(int type, const std::string& anim)
{
    return "<token><res_type>" + std::to_string(type) + "</res_type><res>1</res><anim>" + anim + "</anim></token>\n";
}

}  // namespace

// Builds a 6 x 5 board whose grids are row-major, 30 characters each. Stone 'a' sits at index 15,
// which is row 2, column 3. In the path, the crab 'r' is at column 0, row 0, four 'R' steps lead
// to the chest 'c' at column 5, and every other cell is '-'.
std::string SwapLevel(const std::string& time)
{
    return "<?xml version=\"1.0\"?>\n<match3 type=\"replace\">\n"
           "<stone><char>a</char><texture>Stone01</texture></stone>\n"
           "<field x=\"275\" y=\"150\" c=\"6\" r=\"5\"><active>000000000000000a00000000000000</active>"
           "<path>rRRRRc------------------------</path></field>\n"
           "<time>" + time + "</time>\n</match3>\n";
}

CampaignFolder::CampaignFolder(const SCampaign& campaign)
{
    std::string pattern = (fs::temp_directory_path() / "levelcheck-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer in place. root is set only when it succeeds, and
    // the destructor removes only a non-empty root.
    if (::mkdtemp(pattern.data()))
        root = pattern;
    data = root + "/data";

    std::string levels = "<?xml version=\"1.0\"?>\n<levels>\n";
    // Level n = 1 points at first.xml and is named firstLevelName. The other levels are named by
    // their number: odd n points at swap.xml and even n at hidden.xml. For example, n = 2 gives
    // hidden.xml and n = 3 gives swap.xml. The default of 224 levels writes 224 entries.
    for (int n = 1; n <= campaign.levels; ++n) {
        const std::string name = n == 1 ? campaign.firstLevelName : std::to_string(n);
        const char* file = n == 1 ? "data\\Level\\first.xml" : n % 2 ? "data\\Level\\swap.xml" : "data\\Level\\hidden.xml";
        levels += "<level name=\"" + name + "\">" + file + "</level>\n";
    }
    Write("Location/levels.xml", levels + "</levels>\n");

    std::string maps = "<?xml version=\"1.0\"?>\n<localmaps><localmap name=\"1\"><background>MapBack</background>\n";
    for (int n = 1; n <= campaign.buildings; ++n) {
        maps += "<building name=\"BUILDING\"><coin>10</coin><powerup>0</powerup><res_type>0</res_type>"
                "<sprite_button_name>Building</sprite_button_name><sprite_built_name>Building</sprite_built_name>"
                "<sprite_mask_name>Building</sprite_mask_name><description>BUILDING_TEXT</description>";
        // Only the first building carries a hidden-object file, so each local map has exactly one
        // such building.
        if (n == 1)
            maps += "<ho_file_name>data\\Level\\hidden.xml</ho_file_name>";
        maps += "</building>\n";
    }
    Write("Location/local_maps.xml", maps + "</localmap></localmaps>\n");

    // Types 1 to 3 come first, then powerupTokens copies of type 4, then type 5. The default of 6
    // gives 10 tokens, and lowering it to 5 gives the "5 power-up tokens" row.
    std::string tokens = "<?xml version=\"1.0\"?>\n<tokens>\n" + Token(1, "Coin") + Token(2, "Coral") + Token(3, "Jewel");
    for (int n = 0; n < campaign.powerupTokens; ++n)
        tokens += Token(4, "Power");
    Write("Level/tokens.xml", tokens + Token(5, "Life") + "</tokens>\n");

    std::string tools = "<?xml version=\"1.0\"?>\n<tools>\n";
    // The tools are named Tool1 to ToolN, and each one is a single ToolPart that removes Rock.
    // RockLevel's stone content "Tool1" refers to the first of them.
    for (int n = 1; n <= campaign.tools; ++n)
        tools += "<tool><name>Tool" + std::to_string(n) + "</name><visible_name>TOOL_NAME</visible_name>"
                 "<sprite_name>ToolPart</sprite_name><target_name>Rock</target_name></tool>\n";
    Write("Tools/tools.xml", tools + "</tools>\n");

    Write("Level/obstacles.xml", "<?xml version=\"1.0\"?>\n<obstacles><obstacle><name>Rock</name>"
                                 "<visible_name>OBSTACLE_ROCK</visible_name><sprite_name>Rock</sprite_name>"
                                 "<sizex>1</sizex><sizey>1</sizey></obstacle></obstacles>\n");
    std::string fish = "<?xml version=\"1.0\"?>\n<fishes>\n";
    // Fish kinds are numbered 0 to fishKinds - 1. With 8 kinds, kind 8 is the one absent, which
    // matches the expected "fish 8 is missing".
    for (int n = 0; n < campaign.fishKinds; ++n)
        fish += "<fish kind=\"" + std::to_string(n) + "\" lower=\"0.9\" upper=\"0.1\"/>\n";
    Write("Fish/fish.xml", fish + "</fishes>\n");

    Write("Resource/main.res", Sprites());
    Write("Images/pixel.png", kPixelPng);
    // The string table holds each text key the tools, obstacle, building and hidden units use. The
    // hidden-level test relies on HO_KRAKEN not being among them.
    Write("Text/Strings.txt", "[HGESTRINGTABLE]\nTOOL_NAME=\"Tool\"\nOBSTACLE_ROCK=\"Rock\"\nBUILDING=\"House\"\n"
                              "BUILDING_TEXT=\"A house\"\nHO_SHELL=\"Shell\"\nHO_STAR=\"Star\"\n");
    // swap.xml and hidden.xml are always written. first.xml is skipped when writeFirstLevel is
    // false, which gives the "missing file" case.
    Write("Level/swap.xml", campaign.swapLevel);
    Write("Level/hidden.xml", kHiddenLevel);
    if (campaign.writeFirstLevel)
        Write("Level/first.xml", campaign.firstLevel);
}

CampaignFolder::~CampaignFolder()
{
    // The error_code overload of remove_all reports failure through ignored instead of throwing,
    // so a folder that cannot be removed never throws from the destructor.
    std::error_code ignored;
    if (!root.empty())
        fs::remove_all(root, ignored);
}

void CampaignFolder::Write(const std::string& path, const std::string& text) const
{
    const fs::path file = fs::path(data) / path;
    fs::create_directories(file.parent_path());
    // Binary mode writes the bytes unchanged, including the PNG and the 0xff noise. The stream
    // truncates any existing file, which tests rely on when they replace first.xml or main.res
    // after construction.
    std::ofstream(file, std::ios::binary) << text;
}

SRun RunLevelcheck(const std::string& arguments)
{
    SRun run;
    // The arguments go through the shell unquoted, so a space separates words: "folder folder"
    // becomes two operands. Standard error is discarded, so only standard output is compared.
    const std::string command = std::string(LEVELCHECK_EXE) + " " + arguments + " 2>/dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer;
    size_t got;
    // Reading until fread returns 0 collects all of the output before pclose waits for the
    // process.
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.out.append(buffer.data(), got);
    const int status = ::pclose(pipe);
    // The status is the exit code when the process exited normally. It is -1 when it did not, or,
    // as set when run was constructed, when popen failed.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

bool Reports(const std::string& out, const std::string& file, const std::string& reason)
{
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(file + ": ", 0) == 0 && line.find(reason) != std::string::npos)
            return true;
    return false;
}

void ExpectFirstLevelReported(const std::string& level, const char* fault, const char* reason)
{
    SCampaign campaign;
    campaign.firstLevel = level;
    // Only level 1 differs from the default campaign, so the expected row must name
    // data/Level/first.xml.
    CampaignFolder folder(campaign);
    const SRun run = RunLevelcheck(folder.Data());
    EXPECT_EQ(run.status, 1) << fault;
    EXPECT_TRUE(Reports(run.out, CampaignFolder::kFirstLevel, reason))
        << fault << ": expected \"" << reason << "\" in\n" << run.out;
}

}  // namespace LevelcheckTest

/** @file test_game_data.cpp The game's own resource script and string tables read without a single complaint. */
#include "ResTestSupport.h"
#include "ResourceManager.h"
#include "hgeTextTable.h"

#include <string>

namespace {

using restest::LayerTest;

class GameDataTest : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        // After the base LayerTest::SetUp runs, the base folder moves to the game's data, so the
        // relative names below resolve there rather than in the scratch folder.
        hge->System_SetState(HGE_BASEFOLDER, RES_DATA_ROOT);
    }
};

TEST_F(GameDataTest, ResourceScriptParsesCleanly)
{
    ResourceManager rm("data\\Resource\\main.res");
    // The log holds only what loading the script wrote, since SetUp already consumed the startup
    // lines. ", line " and "not found" are the fragments these checks treat as a complaint.
    const std::string log = NewLog();
    EXPECT_EQ(log.find(", line "), std::string::npos) << log;
    EXPECT_EQ(log.find("not found"), std::string::npos) << log;
    EXPECT_FALSE(rm.List(ResType::Sprite).empty());
    EXPECT_NE(rm.Find(ResType::Font, "Main"), nullptr);
    // Sounds go through the audio manager; declared here they would make every precache fail.
    for (ResType t : {ResType::Effect, ResType::Music, ResType::Stream})
        EXPECT_TRUE(rm.List(t).empty());
    // Every declared sprite must name a texture and have a positive width and height, or it would
    // draw nothing.
    for (const auto& d : rm.List(ResType::Sprite)) {
        const auto& f = static_cast<const RSprite&>(*d).fields;
        EXPECT_FALSE(f.texture.empty()) << d->Name();
        EXPECT_GT(f.w, 0) << d->Name();
        EXPECT_GT(f.h, 0) << d->Name();
    }
}

TEST_F(GameDataTest, StringTablesHoldEveryKeyTheGameAsksFor)
{
    const char* const keys[] = {
        "BONUS", "BONUS_LEVEL", "COIN", "COLLAPSE_GROUP", "CONGRATULATIONS", "CORAL", "CREDITS",
        "CREDITS_2D_ARTISTS", "CREDITS_3D_ARTISTS", "CREDITS_ANIMATION", "CREDITS_ART_DIRECTOR", "CREDITS_COMPOSER",
        "CREDITS_END", "CREDITS_GAME_DESIGN", "CREDITS_HEAD_OF_PROGRAMMING", "CREDITS_LEAD_ARTIST",
        "CREDITS_LEAD_PROGRAMMER", "CREDITS_MUSIC_SOUND", "CREDITS_PRODUCERS", "CREDITS_PROGRAMMING",
        "CREDITS_PROJECT_MANAGER", "CREDITS_QUALITY_ASSURANCE", "CREDITS_SKETCHES", "CREDITS_SPECIAL_THANKS",
        "ENTERNAME", "EXCELLENT", "FIND_PAIR", "FORCING_FULLSCREEN", "FULLSCREEN", "GAME_OVER", "GREAT",
        "GROUP_TILES", "HELP_BRICK", "HELP_CRAB_MOTION", "HELP_HIDDEN", "HELP_HIDDEN_HINT", "HELP_LIFES",
        "HELP_LINES_CRAB", "HELP_LINES_TILES", "HELP_LM_BUILD2", "HELP_PAGE", "HELP_RESOURCES",
        "HELP_STONE_DESTROY", "HELP_TILES_CLICK", "HELP_TILES_SWAP", "HELP_TIME", "HIDDEN_OBJECT", "INCREDIBLE",
        "JEWEL", "LEVEL", "LEVELCOMPLETE", "LOADING", "MINIGAME", "MINIGAMECOMPLETE", "MOREGAMES",
        "MSG_FISH_OPEN", "MSG_PRICE", "MSG_YOU_GET", "MUSICVOLUME", "NAME", "OPTIONS", "PAUSE", "PLAYERS",
        "PRESENTS", "SCORE", "SCORES", "SKIP", "SOUNDVOLUME", "SWAP_TILES", "SYSCURSOR", "UNTIMED", "UPCRESTART",
        "WARNING", "YOU_HAVE_BUILT",
    };
    // Both tables must hold every key, and each failing key is reported with its file.
    for (const char* file : {"data\\Text\\Strings.txt", "data\\Text\\English.txt"}) {
        const hgeTextTable table(file);
        EXPECT_TRUE(table.IsLoaded()) << file;
        for (const char* key : keys) EXPECT_NE(table.Lookup(key), nullptr) << file << ": " << key;
    }
    const std::string log = NewLog();
    // The format check runs once, after both tables have loaded, so it covers complaints from
    // either file.
    EXPECT_EQ(log.find("incorrect format"), std::string::npos) << log;
}

} // namespace

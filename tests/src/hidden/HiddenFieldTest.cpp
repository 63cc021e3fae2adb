/** @file HiddenFieldTest.cpp Hidden-object scenes played headless: finding, misses, the hint, the record and the time-out. */
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "play/PlayTestSupport.h"

#include "data/CLevelParser.h"
#include "data/TestSupport.h"
#include "Engine/EngineResources.h"
#include "Engine/EntityManager.h"
#include "hidden/CHObjectEntity.h"
#include "hidden/CHiddenField.h"
#include "hidden/CHiddenPanel.h"
#include "hidden/CHiddenParser.h"
#include "hidden/CHiddenScreen.h"
#include "hidden/CHintButton.h"
#include "hidden/SHiddenRecord.h"
#include "hud/CPlayGUIEntity.h"
#include "hud/CTimeIcon.h"
#include "manager/CGameManager.h"
#include "profiles/CBinaryReader.h"
#include "profiles/CBinaryWriter.h"

#include "ResourceManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

using namespace TarnFramework;

namespace PlayTest {

namespace {

// Five objects of three kinds; each picture is opaque on its left half only.
std::string Level(const std::string& extra, int targets = 3, const std::string& time = "60")
{
    std::string xml = "<level><hidden>";
    const char* kinds[] = {"HO_SHELL", "HO_ANCHOR", "HO_KEY"};
    for (int id = 1; id <= 3; ++id)
        xml += "<unit><id>" + std::to_string(id) + "</id><name>" + kinds[id - 1] + "</name><sprite>Obj</sprite></unit>";
    xml += extra + "<field>";
    // The places step 150 pixels in x and 50 in y, so no two of the five objects share a position.
    const float places[][2] = {{100, 100}, {250, 150}, {400, 200}, {550, 250}, {700, 300}};
    int unit = 1;
    for (const auto& place : places) {
        xml += "<object><id>" + std::to_string(unit) + "</id><x>" + std::to_string(place[0]) + "</x><y>" +
               std::to_string(place[1]) + "</y><z>1</z></object>";
        // Cycles the unit id as 1, 2, 3, 1, 2 over the five places (1 % 3 + 1 = 2, 3 % 3 + 1 = 1).
        // Shells stand at (100,100) and (550,250), anchors at (250,150) and (700,300), and the
        // only key at (400,200).
        unit = unit % 3 + 1;
    }
    // The time goes in as text, so a caller may pass any string; the timed test passes "5".
    xml += "</field><target_count>" + std::to_string(targets) + "</target_count><time>" + time + "</time>";
    return xml + "</hidden></level>";
}

// Gives every test a generated 64×64 sprite and the hidden mode registered, and plays scenes
// through simulated mouse clicks.
class HiddenTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        // The picture is 64 pixels square with its left 32 columns set to 255 on all four channels
        // and the rest left at zero, so only the left half of an object can be hit.
        const int size = 64;
        std::vector<unsigned char> rgba(static_cast<size_t>(size * size * 4), 0);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size / 2; ++x)
                for (int c = 0; c < 4; ++c)
                    rgba[static_cast<size_t>((y * size + x) * 4 + c)] = 255;
        // The test stops here if the PNG cannot be written, since every later lookup of the sprite
        // depends on it.
        ASSERT_TRUE(stbi_write_png((folder + "game/obj.png").c_str(), size, size, 4, rgba.data(), size * 4));
        // The script names the PNG by its full path and declares sprite Obj over the whole 64×64
        // rect with its hotspot at 32,32, so an object's absolute position is the middle of its
        // picture.
        std::ofstream(folder + "game/hidden_test.res")
            << "Texture \"TexObj\" { filename = \"" + folder + "game/obj.png\" }\n"
               "Sprite \"Obj\" { texture = \"TexObj\" rect = 0,0,64,64 hotspot = 32,32 }\n";
        // The base fixture may already hold resources; if so, the script is swapped instead of
        // creating a second set.
        if (!engine->resources)
            engine->resources = Brannok::EngineResources::Create(folder + "game/hidden_test.res");
        else
            engine->resources->ChangeScript((folder + "game/hidden_test.res").c_str());
        // Confirms the script was read before any level asks for Obj.
        ASSERT_NE(engine->resources->GetSprite("Obj"), nullptr);
        RegisterHiddenMode();
    }
    void TearDown() override
    {
        // Clears the hidden-mode parser, the record kind and the restore factory by setting each
        // to nullptr, before the base fixture tears the engine down.
        CLevelParser::RegisterMode("hidden", nullptr);
        SFieldRecord::RegisterKind(CHiddenField::kKind, nullptr);
        CPlayScreen::SetRestoreFactory(CHiddenField::kKind, nullptr);
        PlayFixture::TearDown();
    }

    // Makes a player named Hana, writes the level beside the test data, starts it, plays the intro
    // and runs one second before returning the field.
    CHiddenField* Start(const std::string& xml, bool timed = false)
    {
        NewPlayer("Hana", timed, 1);
        const std::string file = folder + "hidden_level.xml";
        std::ofstream(file) << xml;
        StartPlay(file);
        PlayIntro();
        Run(1.0f);  // the scene has faded in
        return Hidden();
    }
    CHiddenField* Hidden() const
    {
        // dynamic_cast gives null for any other kind of field, and each test checks that with
        // ASSERT_NE.
        return play && play->GetLevelScreen() ? dynamic_cast<CHiddenField*>(play->GetLevelScreen()->GetField())
                                              : nullptr;
    }
    void Click(float x, float y)
    {
        // A click is a move, a press and a release at one point, so hover handling sees the cursor
        // before the button does.
        Mouse(INPUT_MOUSEMOVE, x, y);
        Mouse(INPUT_MBUTTONDOWN, x, y);
        Mouse(INPUT_MBUTTONUP, x, y);
    }
    // An open object of the target's name, still in the scene.
    CHObjectEntity* ObjectFor(const STargetInfo& target) const
    {
        // Returns the first match in GetObjects order. With two shells and two anchors in the
        // scene it may be either of a pair, but never one already taken.
        for (CHObjectEntity* object : Hidden()->GetObjects())
            if (object->objectName == target.name && !object->IsTaken())
                return object;
        return nullptr;
    }
    // Clicks the opaque left half of the object.
    void ClickObject(const CHObjectEntity& object) { Click(object.GetAbsX() - 16, object.GetAbsY()); }
    // Counts the targets whose struck is non-zero, which tells a test when a found object has
    // reached the list.
    int Struck() const
    {
        const auto& targets = Hidden()->GetTargets();
        return static_cast<int>(std::count_if(targets.begin(), targets.end(), [](auto& t) { return t.struck != 0; }));
    }
};

TEST_F(HiddenTest, ClickingEveryListedObjectWinsTheScene)
{
    CHiddenField* field = Start(Level(""));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetKind(), 3);
    ASSERT_EQ(field->GetTargets().size(), 3u);
    // All five objects are in the scene at the start, though only three of them are listed.
    EXPECT_EQ(field->ObjectsLeft(), 5);
    // Three of five: three rows, 20 pixels apart, one column of 550 / ((3 + 2) / 3).
    EXPECT_FLOAT_EQ(field->GetTargets()[1].y - field->GetTargets()[0].y, 20.0f);
    EXPECT_FLOAT_EQ(field->GetTargets()[0].x, 130.0f);
    // The list is the field's own drawing: the panel must lie under it.
    ASSERT_NE(field->GetPanel(), nullptr);
    // The same effective layer with a smaller depth is what puts the panel under the list the
    // field draws.
    EXPECT_EQ(field->GetPanel()->GetEffectiveLayer(), field->GetEffectiveLayer());
    EXPECT_LT(field->GetPanel()->GetAbsDepth(), field->GetAbsDepth());

    // Loops over a copy of the targets, so changes the field makes to its own list during Run
    // cannot disturb the loop.
    for (const STargetInfo& target : std::vector(field->GetTargets())) {
        CHObjectEntity* object = ObjectFor(target);
        ASSERT_NE(object, nullptr) << target.name;
        const int before = Struck();
        ClickObject(*object);
        // The click alone marks the object as taken, before any time passes.
        EXPECT_TRUE(object->IsTaken()) << target.name;
        ClickObject(*object);  // a second click on a flying object starts nothing
        // Each object gets 3.1 seconds, after which exactly one more target must be struck.
        Run(2.3f + 0.7f + 0.1f);
        EXPECT_EQ(Struck(), before + 1) << target.name;
    }
    Run(0.1f);
    EXPECT_TRUE(field->minigameDone) << "no zone: won as soon as the list is struck";
    EXPECT_FALSE(field->IsActive());
    // The three found objects leave the scene, so two of the five remain.
    EXPECT_EQ(field->GetObjects().size(), 2u);
}

TEST_F(HiddenTest, TheZoneLightsUpWhenAllAreFoundAndItsPressWinsTheLevel)
{
    // The minigame element adds a zone at a = 300, b = 420, the point the test later clicks; two
    // targets keep the round short.
    CHiddenField* field = Start(Level("<minigame a=\"300\" b=\"420\">Minigame/shells.xml</minigame>", 2));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field->GetZone(), nullptr);
    EXPECT_TRUE(field->GetZone()->hidden) << "dark until the list is done";
    for (const STargetInfo& target : std::vector(field->GetTargets())) {
        ClickObject(*ObjectFor(target));
        // 3.1 seconds lets each found object finish before the next click.
        Run(3.1f);
    }
    Run(0.1f);
    EXPECT_FALSE(field->minigameDone) << "a level with a zone waits for it";
    EXPECT_FALSE(field->GetZone()->hidden);
    // Pressing the lit zone removes it and stops the field at once, but the win is flagged only
    // later.
    Click(300, 420);
    EXPECT_EQ(field->GetZone(), nullptr);
    EXPECT_FALSE(field->IsActive());
    // After 3.5 seconds the level is not yet won; after 0.6 more, 4.1 seconds in all, it is.
    Run(3.5f);
    EXPECT_FALSE(field->minigameDone);
    Run(0.6f);
    EXPECT_TRUE(field->minigameDone);
}

TEST_F(HiddenTest, MissesChangeNothing)
{
    CHiddenField* field = Start(Level("", 1));
    ASSERT_NE(field, nullptr);
    const std::string listed = field->GetTargets()[0].name;
    CHObjectEntity* unlisted = nullptr;
    // Keeps the last object whose name differs from the single target. Because all three kinds are
    // placed, at least one such object exists.
    for (CHObjectEntity* object : field->GetObjects())
        if (object->objectName != listed)
            unlisted = object;
    ASSERT_NE(unlisted, nullptr);
    CHObjectEntity* open = ObjectFor(field->GetTargets()[0]);
    ASSERT_NE(open, nullptr);

    // With the hotspot in the middle, +16 lands 48 pixels into the picture, in its transparent
    // right half.
    Click(open->GetAbsX() + 16, open->GetAbsY());  // the transparent half
    ClickObject(*unlisted);
    // The nearest object stands at (100,100), and its picture spans 68 to 132 on each axis, so
    // (20,20) hits nothing.
    Click(20, 20);  // bare background
    // Waits longer than a found object takes to strike its target, so a wrongly taken object would
    // show up as struck.
    Run(3.2f);
    for (CHObjectEntity* object : field->GetObjects())
        EXPECT_FALSE(object->IsTaken()) << object->objectName;
    EXPECT_EQ(field->GetObjects().size(), 5u);
    EXPECT_EQ(Struck(), 0);
}

TEST_F(HiddenTest, TheHintShowsAnOpenObjectAndRechargesInThirtySeconds)
{
    CHiddenField* field = Start(Level(""));
    ASSERT_NE(field, nullptr);
    CHintButton* hint = field->GetHintButton();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->IsFull()) << "the button starts full";
    Click(hint->GetAbsX(), hint->GetAbsY());
    ASSERT_TRUE(field->HasHint());
    EXPECT_FALSE(hint->IsFull());
    bool pointsAtOpen = false;
    // Looks for a listed object standing exactly at the hint point; a match shows the hint marks
    // an object still to be found.
    for (const STargetInfo& target : field->GetTargets())
        for (CHObjectEntity* object : field->GetObjects())
            if (object->objectName == target.name && object->GetAbsX() == field->HintX() &&
                object->GetAbsY() == field->HintY())
                pointsAtOpen = true;
    EXPECT_TRUE(pointsAtOpen);

    // After 29 of the 30 seconds the charge is still short.
    Run(29.0f);
    EXPECT_FALSE(hint->IsFull());
    Click(hint->GetAbsX(), hint->GetAbsY());
    // The charge kept counting through the press and stays between 28.9 and 29.5, so the press
    // neither reset it nor spent it.
    EXPECT_LT(hint->chargeTime, 29.5f) << "a press while charging does nothing";
    EXPECT_GT(hint->chargeTime, 28.9f);
    // 1.2 more seconds carries the charge past 30, and the button is full again.
    Run(1.2f);
    EXPECT_TRUE(hint->IsFull());
}

TEST_F(HiddenTest, AHintWithEveryTargetFlyingGivesTheChargeBack)
{
    // Two targets, both clicked with no time run in between, so both are still in flight when the
    // hint is pressed.
    CHiddenField* field = Start(Level("", 2));
    ASSERT_NE(field, nullptr);
    for (const STargetInfo& target : std::vector(field->GetTargets()))
        ClickObject(*ObjectFor(target));
    CHintButton* hint = field->GetHintButton();
    // No open target is left to point at, so the field shows no hint and the button keeps its
    // charge.
    Click(hint->GetAbsX(), hint->GetAbsY());
    EXPECT_FALSE(field->HasHint());
    EXPECT_TRUE(hint->IsFull());
}

TEST_F(HiddenTest, ASceneSavedMidwayIsRestoredAndItsBytesAreStable)
{
    // The extra elements give the record a backdrop, a foreground, a zone at (300, 320) and
    // powerup 2, so each must survive the round trip.
    CHiddenField* field = Start(Level("<background>Obj</background><foreground>Obj</foreground>"
                                      "<minigame a=\"300\" b=\"320\">Minigame/shells.xml</minigame><powerup>2</powerup>"));
    ASSERT_NE(field, nullptr);
    // Kept as a copy, so the target names can still be compared after the field changes.
    const auto targets = field->GetTargets();
    ClickObject(*ObjectFor(targets[0]));
    Run(3.1f);
    ClickObject(*ObjectFor(targets[1]));  // in flight when saved: stored as found
    Run(0.5f);
    // A fractional charge checks that the float is written and read back exactly.
    field->GetHintButton()->SetCharge(12.5f);

    auto record = std::dynamic_pointer_cast<SHiddenRecord>(field->GetRecord());
    ASSERT_TRUE(record);
    // Five objects, less the found one and the one in flight, leave three.
    EXPECT_EQ(record->objects.size(), 3u);
    EXPECT_EQ(record->targets[0].struck, 1);
    EXPECT_EQ(record->targets[1].struck, 1);
    EXPECT_EQ(record->targets[2].struck, 0);
    EXPECT_FLOAT_EQ(record->hintCharge, 12.5f);

    CBinaryWriter first;
    // These bytes are the reference for the size check, for the reload and for each later save.
    ASSERT_TRUE(record->Save(first));
    // Three kinds of object plus the backdrop and the foreground riding along as units.
    EXPECT_EQ(first.Bytes().size(), 430u + 157u + 260u * 5 + 144u * 3 + 24u * 3);
    SHiddenRecord loaded;
    CBinaryReader in(first.Bytes().data(), first.Bytes().size());
    // Load must consume every byte that Save wrote, and a second Save must reproduce them byte for
    // byte.
    ASSERT_TRUE(loaded.Load(in));
    EXPECT_EQ(in.Remaining(), 0u);
    CBinaryWriter second;
    ASSERT_TRUE(loaded.Save(second));
    EXPECT_EQ(first.Bytes(), second.Bytes());

    // Builds a bare field outside any play screen and registers its hint button with the entity
    // manager. The button is attached before the restore, so the restore has a button to receive
    // the saved charge.
    auto* restored = new CHiddenField("HiddenField", nullptr);
    engine->entities->AddEntity(restored);
    auto* hint = new CHintButton(restored);
    engine->entities->AddEntity(hint);
    restored->SetHintButton(hint);
    // make_shared builds a new record from loaded, so the restored field does not share the local
    // one.
    restored->RestoreRecord(std::make_shared<SHiddenRecord>(loaded));
    EXPECT_EQ(restored->GetObjects().size(), 3u);
    ASSERT_EQ(restored->GetTargets().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(restored->GetTargets()[i].name, targets[i].name);
        EXPECT_EQ(restored->GetTargets()[i].struck, record->targets[i].struck);
    }
    EXPECT_FLOAT_EQ(hint->chargeTime, 12.5f);
    EXPECT_NE(restored->GetZone(), nullptr) << "the zone comes back with the scene";
    EXPECT_EQ(restored->powerup, 2);
    CBinaryWriter third;
    // A record taken from the restored field must equal the first bytes. Restoring must therefore
    // keep every stored field, not only what is drawn.
    ASSERT_TRUE(restored->GetRecord()->Save(third));
    EXPECT_EQ(third.Bytes(), first.Bytes()) << "the restored scene stores what it was made from";
    // Both entities were added by hand here, so they are killed here as well.
    restored->Kill();
    hint->Kill();
}

TEST_F(HiddenTest, DamagedRecordsAreRefused)
{
    // A minimal record of one unit, one target and one object, enough for Save to succeed.
    SHiddenRecord record;
    record.units.push_back({1, "HO_SHELL", "Obj"});
    record.targets.push_back({"HO_SHELL", 1, 0, 130, 528});
    record.objects.push_back({1, 10, 20, 1, 1, 1});
    CBinaryWriter out;
    ASSERT_TRUE(record.Save(out));
    const std::vector<uint8_t> good = out.Bytes();
    // Each cut gives the reader fewer bytes than were written: none, 500, or all but the last.
    // Each one must make Load fail.
    for (size_t cut : {size_t(0), size_t(500), good.size() - 1}) {
        SHiddenRecord read;
        CBinaryReader in(good.data(), cut);
        EXPECT_FALSE(read.Load(in)) << cut;
    }
    std::vector<uint8_t> huge = good;
    // The widths summed here place the unit count. Setting its fourth byte to 0x7F makes the count
    // far larger than the bytes that follow, and Load must refuse it.
    const size_t unitCount = 430 + 1 + 128 + 4 + 4 + 8;
    huge[unitCount + 3] = 0x7F;  // two billion units
    SHiddenRecord read;
    CBinaryReader in(huge.data(), huge.size());
    EXPECT_FALSE(read.Load(in));
}

TEST_F(HiddenTest, ATimedSceneIsLostAtTimeOut)
{
    // A timed player with a five-second limit.
    CHiddenField* field = Start(Level("", 3, "5"), true);
    ASSERT_NE(field, nullptr);
    GetGameManager().GetTempData().lives = 3;
    // The lost level is taken away soon after its time-out: look in the frame it ends.
    for (float t = 0; t < 6.0f && field->IsActive(); t += 0.01f)
        Step();
    // Stepping in 0.01-second frames stops in the frame where the field stops, at most six seconds
    // in.
    EXPECT_FALSE(field->IsActive());
    // The time used is held at the limit rather than running past it.
    EXPECT_FLOAT_EQ(field->GetTimeUsed(), field->GetTimeLimit());
    EXPECT_FALSE(field->minigameDone);
    CHObjectEntity* object = ObjectFor(field->GetTargets()[0]);
    // The object may already be gone with the level; only one still present is clicked.
    if (object) {
        ClickObject(*object);
        EXPECT_FALSE(object->IsTaken()) << "nothing is taken after the time-out";
    }
}

// The clock shows through a window in the top bar: the scene's backdrop must lie under it, or a
// player sees water where the time (or "Relaxed") should be.
TEST_F(HiddenTest, TheClockIsDrawnOverTheSceneBackdrop)
{
    // Runs the check once relaxed and once timed, each pass in a fresh fixture.
    for (bool timed : {false, true}) {
        SCOPED_TRACE(timed ? "timed" : "relaxed");
        CHiddenField* field = Start(Level("<background>Obj</background>"), timed);
        ASSERT_NE(field, nullptr);
        play->SetLayer(1.0f);  // where the menu and the maps open it
        Step();
        // The test reads the render list in draw order: an earlier entry is drawn under a later
        // one.
        const auto& drawn = engine->entities->GetRenderList();
        // at returns an index into the render list, or the list's size when nothing matches.
        auto at = [&](auto match) { return std::find_if(drawn.begin(), drawn.end(), match) - drawn.begin(); };
        // The backdrop is found as the child of the field that sits on kBackdropLayer.
        const auto backdrop = at([&](Brannok::CEntity* e) {
            return e->parent == field && e->layer == CHiddenField::kBackdropLayer;
        });
        const auto clock = at([&](Brannok::CEntity* e) { return e == play->GetLevelScreen()->timeIcon.Get(); });
        // An index equal to the size means not found, so both must be present before their order
        // is compared.
        ASSERT_LT(backdrop, static_cast<std::ptrdiff_t>(drawn.size()));
        ASSERT_LT(clock, static_cast<std::ptrdiff_t>(drawn.size()));
        EXPECT_LT(backdrop, clock);
        // Tears down and sets up again, so the next pass starts without this pass's player or
        // level.
        TearDown();
        SetUp();
    }
}

TEST(HiddenParserTest, BadLevelsAreRefused)
{
    // Shared pieces: one unit with id 1, a field of two objects of that unit, and a field of one.
    const std::string unit = "<unit><id>1</id><name>HO_SHELL</name><sprite>Obj</sprite></unit>";
    const std::string two = "<field><object><id>1</id><x>1</x><y>1</y><z>0</z></object>"
                            "<object><id>1</id><x>2</x><y>2</y><z>0</z></object></field>";
    const std::string one = "<field><object><id>1</id><x>1</x><y>1</y><z>0</z></object></field>";
    // Each case holds the inside of a hidden element and whether the parser must build a level
    // from it.
    struct Case {
        std::string inside;
        bool accepted;
    } cases[] = {
        {unit + two + "<target_count>2</target_count><time>0</time>", true},
        {unit + two + "<target_count>1</target_count><time>0</time><res>5</res>", true},
        {unit + two + "<target_count>3</target_count><time>0</time>", false},
        {unit + two + "<target_count>0</target_count><time>0</time>", false},
        {unit + one + "<target_count>1</target_count><time>0</time>", false},
        {unit + two + "<target_count>2</target_count>", false},
        {"<target_count>2</target_count>" + unit + two + "<time>0</time>", false},
        {two + unit + "<target_count>2</target_count><time>0</time>", false},
        {unit + two + "<minigame a=\"1\" b=\"2\">m.xml</minigame><target_count>2</target_count><time>0</time>", false},
        {unit + two + "<target_count>2</target_count><time>0</time><res>0</res>", false},
        {unit + two + "<target_count>2</target_count><time>0</time><res>1</res>", false},
        {unit + two + "<target_count>two</target_count><time>0</time>", false},
        {"<unit><id>1</id><name>" + std::string(128, 'A') + "</name><sprite>Obj</sprite></unit>" + two +
             "<target_count>2</target_count><time>0</time>",
         false},
    };
    // Two cases are accepted: two objects with two targets, and one target with res 5. The rest
    // are refused: too many or zero targets, a single object, no time, the count or field before
    // the units, a minigame, res 0 or 1, a count of "two", a 128-letter name.
    for (const Case& c : cases) {
        std::optional<SHiddenLevel> built;
        // The callback runs only for a level the parser builds, so built stays empty on a refusal.
        CHiddenParser parser([&](SHiddenLevel& level) { built = level; });
        const std::string xml = "<hidden>" + c.inside + "</hidden>";
        const bool read = parser.ParseMemory(xml.data(), xml.size(), "hidden_test.xml");
        // A case counts as accepted only if ParseMemory returns true and the callback produced a
        // level.
        EXPECT_EQ(read && built.has_value(), c.accepted) << c.inside;
    }
}

}  // namespace

}  // namespace PlayTest

namespace {

// The source tree's data folder.
std::filesystem::path SourceData() { return std::filesystem::path(MARELUNE_SOURCE_DIR) / "data"; }

// A campaign scene as the game reads it.
std::optional<SHiddenLevel> ReadScene(const std::filesystem::path& file)
{
    std::optional<SHiddenLevel> built;
    // Swaps in a hidden-mode factory whose parser stores the built level here. It then parses the
    // file with the game's own level parser and puts the previous factory back.
    auto previous = CLevelParser::RegisterMode("hidden", [&](Brannok::CEntity*) -> std::unique_ptr<XMLParser> {
        return std::make_unique<CHiddenParser>([&](SHiddenLevel& level) { built = level; });
    });
    CLevelParser level(nullptr);
    // EXPECT rather than ASSERT, so the previous factory is restored even when parsing fails; the
    // caller then gets an empty optional.
    EXPECT_TRUE(level.Parse(file.string()));
    CLevelParser::RegisterMode("hidden", previous);
    return built;
}

TEST(HiddenContentTest, TheCampaignScenesReadAndNameDistinctDrawnObjects)
{
    const std::filesystem::path data = SourceData();
    std::ifstream script(data / "Resource/hidden.res");
    // The resource script and the string table are read whole and searched as plain text.
    const std::string res((std::istreambuf_iterator<char>(script)), std::istreambuf_iterator<char>());
    std::ifstream table(data / "Text/Strings.txt");
    const std::string strings((std::istreambuf_iterator<char>(table)), std::istreambuf_iterator<char>());
    for (const char* file : {"Level/hidden_01.xml", "Level/hidden_02.xml", "Level/hidden_03.xml", "Level/hidden_04.xml",
                             "Level/hidden_05.xml", "Level/hidden_06.xml"}) {
        SCOPED_TRACE(file);
        const std::optional<SHiddenLevel> built = ReadScene(data / file);
        ASSERT_TRUE(built);
        // At least 25 kinds per scene, each placed exactly once.
        EXPECT_GE(built->units.size(), 25u);
        EXPECT_EQ(built->objects.size(), built->units.size());
        EXPECT_FALSE(built->background.empty());
        for (const std::string& scenery : {built->background, built->foreground}) {
            if (!scenery.empty()) {
                EXPECT_NE(res.find("Sprite \"" + scenery + "\""), std::string::npos) << scenery;
            }
        }
        std::set<std::string> sprites;
        for (const SHObjectInfo& unit : built->units) {
            sprites.insert(unit.sprite);
            EXPECT_NE(res.find("Sprite \"" + unit.sprite + "\""), std::string::npos) << unit.sprite;
            // A name counts as present only when it starts a line and is followed by '='.
            EXPECT_NE(strings.find("\n" + unit.name + "="), std::string::npos) << unit.name;
        }
        // A set of sprites as large as the unit list means no two units share a sprite.
        EXPECT_EQ(sprites.size(), built->units.size()) << "every kind of object looks different";
        const auto& objects = built->objects;
        for (size_t i = 0; i < objects.size(); ++i) {
            const SHObjectRecord& object = objects[i];
            // On the picture and above the panel, where a click can reach it.
            EXPECT_GT(object.x, 20);
            EXPECT_LT(object.x, 780);
            EXPECT_GT(object.y, CHiddenField::kSceneTop) << "under the HUD's top bar";
            EXPECT_LT(object.y, 470);
            // No object lies under another: the pictures, 64 pixels at scale 1, may at most touch.
            for (size_t j = 0; j < i; ++j) {
                // Half of 64 pixels times 0.6, scaled by each object's scx. Two objects at scale 1
                // must stand more than 38.4 pixels apart, centre to centre.
                const float reach = 32.0f * 0.6f * (object.scx + objects[j].scx);
                EXPECT_GT(std::hypot(object.x - objects[j].x, object.y - objects[j].y), reach)
                    << "objects " << j << " and " << i;
            }
        }
    }
}

TEST(HiddenContentTest, TheStrikeThroughCrossesTheMiddleOfTheLowerCaseLetters)
{
    // The list's font as the build baked it: the solid rows of its "o" span the lower-case letters.
    const std::string fonts = std::string(MARELUNE_GAME_DIR) + "/data/Fonts/";
    std::ifstream description(fonts + "HOFont.fnt");
    std::string line;
    int gx = -1, gy = 0, gw = 0, gh = 0;
    std::string bitmap;
    // The first Bitmap= line gives the atlas file, and the line starting Char="o", gives the
    // glyph's cell.
    while (std::getline(description, line)) {
        if (line.rfind("Bitmap=", 0) == 0 && bitmap.empty()) {
            // The file name runs to the first space or carriage return; backslashes become slashes
            // so the path opens here.
            bitmap = line.substr(7, line.find_first_of(" \r", 7) - 7);
            std::replace(bitmap.begin(), bitmap.end(), '\\', '/');
        }
        if (line.rfind("Char=\"o\",", 0) == 0) {
            // The four numbers after Char="o", are read as the glyph's x, y, width and height in
            // the atlas.
            ASSERT_EQ(std::sscanf(line.c_str() + 9, "%d,%d,%d,%d", &gx, &gy, &gw, &gh), 4);
        }
    }
    // gx stays at -1 when no o line was found.
    ASSERT_GE(gx, 0) << "no o in HOFont.fnt";
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load((fonts + bitmap).c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    int top = -1, bottom = -1;
    // Scans the glyph's cell, clipped to the atlas, for pixels with alpha above 128. top is the
    // first such row and bottom the last, both counted from the cell's top.
    for (int y = gy; y < gy + gh && y < height; ++y)
        for (int x = gx; x < gx + gw && x < width; ++x)
            if (pixels[(static_cast<size_t>(y) * width + x) * 4 + 3] > 128) {
                top = top < 0 ? y - gy : top;
                bottom = y - gy;
            }
    stbi_image_free(pixels);
    ASSERT_GE(top, 0);
    // For example, with solid rows 10 to 19, middle is 14.5 and tall is 10, so the strike must
    // land within 1.2 font pixels of 14.5.
    const float middle = (top + bottom) * 0.5f, tall = static_cast<float>(bottom - top + 1);
    for (float scale : {CHiddenField::kMinListScale, 0.6f, CHiddenField::kMaxListScale}) {
        // The middle of the three one-pixel strokes, back in the font's own pixels.
        const float strike = (CHiddenField::StrikeOffset(static_cast<float>(gh), scale) + 1.5f) / scale;
        // The tolerance is 12 percent of the solid height, checked at the smallest list scale, at
        // 0.6 and at the largest.
        EXPECT_NEAR(strike, middle, tall * 0.12f) << "at scale " << scale;
    }
}

// A picture of the build's data folder, as straight RGBA rows.
struct Picture {
    // Width and height stay 0 and rgba stays empty until Load fills them.
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    int Alpha(int x, int y) const
    {
        // Any point outside the picture reads as fully transparent, so texels drawn off the
        // foreground never count as covered.
        return x < 0 || y < 0 || x >= width || y >= height ? 0 : rgba[(static_cast<size_t>(y) * width + x) * 4 + 3];
    }
};

Picture Load(const std::string& gameFile)
{
    Picture picture;
    int channels = 0;
    std::string path = gameFile;
    // Paths from the resource script may use backslashes; they become slashes and are joined to
    // the game's data folder.
    std::replace(path.begin(), path.end(), '\\', '/');
    unsigned char* pixels = stbi_load((std::string(MARELUNE_GAME_DIR) + "/" + path).c_str(), &picture.width,
                                      &picture.height, &channels, 4);
    // On a failed load, rgba is left empty.
    if (pixels) {
        // Copies the pixels so stb's buffer can be freed at once.
        picture.rgba.assign(pixels, pixels + static_cast<size_t>(picture.width) * picture.height * 4);
        stbi_image_free(pixels);
    }
    return picture;
}

TEST(HiddenContentTest, EveryListedObjectIsPartlyCoveredButMostlyInSight)
{
    const std::filesystem::path data = SourceData();
    std::ifstream script(data / "Resource/hidden.res");
    const std::string res((std::istreambuf_iterator<char>(script)), std::istreambuf_iterator<char>());
    // Returns a declaration from the script, from Kind "name" up to the next closing brace, or an
    // empty string when it is absent.
    auto declared = [&](const std::string& kind, const std::string& name) {
        const size_t at = res.find(kind + " \"" + name + "\"");
        return at == std::string::npos ? std::string() : res.substr(at, res.find('}', at) - at);
    };
    // Returns the value of key = "value" within the text; the 4 skips the space, the equals sign,
    // the second space and the opening quote.
    auto quoted = [](const std::string& text, const std::string& key) {
        const size_t at = text.find(key + " = \"");
        return at == std::string::npos ? std::string() : text.substr(at + key.size() + 4, text.find('"', at + key.size() + 4) - at - key.size() - 4);
    };
    for (const char* file : {"Level/hidden_01.xml", "Level/hidden_02.xml", "Level/hidden_03.xml", "Level/hidden_04.xml",
                             "Level/hidden_05.xml", "Level/hidden_06.xml"}) {
        SCOPED_TRACE(file);
        const std::optional<SHiddenLevel> built = ReadScene(data / file);
        ASSERT_TRUE(built);
        ASSERT_FALSE(built->foreground.empty()) << "nothing stands in front of the objects";
        // Follows the foreground's sprite to its texture, and the texture to its file, then loads
        // that picture.
        const Picture front = Load(quoted(declared("Texture", quoted(declared("Sprite", built->foreground), "texture")), "filename"));
        // The foreground's pixels are read at the objects' screen coordinates, so the picture must
        // be 800 pixels wide.
        ASSERT_EQ(front.width, 800);
        int partlyCovered = 0;
        for (const SHObjectRecord& object : built->objects) {
            const auto unit = std::find_if(built->units.begin(), built->units.end(),
                                           [&](const SHObjectInfo& u) { return u.id == object.unitId; });
            // Every object's unitId must name a declared unit.
            ASSERT_NE(unit, built->units.end());
            const std::string sprite = declared("Sprite", unit->sprite);
            const Picture atlas = Load(quoted(declared("Texture", quoted(sprite, "texture")), "filename"));
            int x0 = 0, y0 = 0, w = 0, h = 0;
            // The sprite's rect gives its cell in the atlas as x0, y0, w and h.
            ASSERT_EQ(std::sscanf(sprite.substr(sprite.find("rect = ") + 7).c_str(), "%d,%d,%d,%d", &x0, &y0, &w, &h), 4);
            // The object's solid texels where the game draws them, scaled about the cell's middle.
            int solid = 0, hidden = 0;
            for (int v = 0; v < h; ++v)
                for (int u = 0; u < w; ++u) {
                    if (atlas.Alpha(x0 + u, y0 + v) <= 128)
                        continue;
                    ++solid;
                    // Maps texel (u, v) to the screen about the cell's middle. With w = 64, scx =
                    // 1 and object.x = 100, texel u = 0 lands at floor(100 + 0.5 - 32) = 68.
                    const int sx = static_cast<int>(std::floor(object.x + (u + 0.5f - w / 2.0f) * object.scx));
                    const int sy = static_cast<int>(std::floor(object.y + (v + 0.5f - h / 2.0f) * object.scy));
                    hidden += front.Alpha(sx, sy) > 128 ? 1 : 0;
                }
            // A cell with solid texels on no more than a twentieth of its area, 204 for 64×64,
            // counts as barely drawn.
            ASSERT_GT(solid, w * h / 20) << unit->sprite << " is hardly drawn";
            const float share = static_cast<float>(hidden) / static_cast<float>(solid);
            EXPECT_LT(share, 0.6f) << unit->sprite << " is buried too deep to be found";
            // An object counts as partly covered when more than a tenth of its solid texels lie
            // under the foreground.
            partlyCovered += share > 0.1f ? 1 : 0;
        }
        // At least half the objects in each scene must be partly covered.
        EXPECT_GE(partlyCovered * 2, static_cast<int>(built->objects.size())) << "most objects should be partly hidden";
    }
}

}  // namespace

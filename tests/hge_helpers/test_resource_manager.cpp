/** @file test_resource_manager.cpp The resource script's grammar, its error reports, and the manager's group operations. */
#include "ResTestSupport.h"
#include "ResourceManager.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using restest::LayerTest;
using restest::Picture;

class ResourceTest : public LayerTest {
protected:
    // Each script is written to one fixed path, and the manager is built on it at once. The error
    // reports therefore all quote that path.
    std::unique_ptr<ResourceManager> Parse(const std::string& script)
    {
        Write("data/Resource/main.res", script);
        // The manager gets the backslashed spelling, and that spelling is what the expected log
        // lines quote.
        auto rm = std::make_unique<ResourceManager>("data\\Resource\\main.res");
        return rm;
    }
    // Desc records a non-fatal failure and then throws when the name is unknown, so a test never
    // dereferences null after a missed lookup. The static_cast relies on the caller pairing T with
    // its type, as in RSprite with ResType::Sprite.
    template <class T>
    T& Desc(ResourceManager& rm, ResType type, const char* name)
    {
        ResDesc* d = rm.Find(type, name);
        EXPECT_NE(d, nullptr) << name;
        if (!d) throw std::runtime_error(name);
        return static_cast<T&>(*d);
    }
    // The names come in List order, which the tests expect newest first.
    std::vector<std::string> Names(ResourceManager& rm, ResType type)
    {
        std::vector<std::string> out;
        for (const auto& d : rm.List(type)) out.push_back(d->Name());
        return out;
    }
    void Pictures(std::initializer_list<const char*> names)
    {
        // The 64-pixel width is what the later Texture_GetWidth checks compare against.
        for (const char* n : names) WritePng(n, Picture(64, 32, 0xFF336699));
    }
};

TEST_F(ResourceTest, InheritanceCopiesEveryFieldButTheObject)
{
    Pictures({"pics/a.png"});
    // s2 overrides only color and takes every other field, resgroup included, from s1.
    auto rm = Parse(R"(
Sprite s1 { texture = "pics/a.png" rect = 1, 2, 30, 20 hotspot = 5, 6 blendmode = COLORADD
            color = 80FF0000 zorder = 0.25 flip = True, f resgroup = 7 }
Sprite s2 : s1 { color = FF0000FF }
)");
    // Creating s1 first shows that s2 does not take over the object its base has already made.
    ASSERT_NE(rm->GetSprite("s1"), nullptr);
    const auto& s1 = Desc<RSprite>(*rm, ResType::Sprite, "s1").fields;
    const auto& s2d = Desc<RSprite>(*rm, ResType::Sprite, "s2");
    const auto& s2 = s2d.fields;
    EXPECT_FALSE(s2d.IsCreated()) << "the base's object is not copied";
    EXPECT_EQ(s2d.group, 7);
    EXPECT_EQ(s2.texture, "pics/a.png");
    EXPECT_EQ(s1.color, 0x80FF0000u);
    EXPECT_EQ(s2.color, 0xFF0000FFu);
    // Comparing as vectors checks all seven floats in one expectation.
    EXPECT_EQ(std::vector<float>({s2.x, s2.y, s2.w, s2.h, s2.hotX, s2.hotY, s2.z}),
              std::vector<float>({1, 2, 30, 20, 5, 6, 0.25f}));
    EXPECT_EQ(s2.blend, 3);
    EXPECT_TRUE(s2.flipX);
    EXPECT_FALSE(s2.flipY);
    EXPECT_EQ(NewLog(), "");

    // Making s2 confirms that the inherited fields and the override reach the created sprite.
    hgeQuadSprite* sprite = rm->GetSprite("s2");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetColour(2), 0xFF0000FFu);
    bool fx = false, fy = true;
    sprite->GetFlip(&fx, &fy);
    EXPECT_TRUE(fx);
    EXPECT_FALSE(fy);
    // Both sprites name the same file, so they are expected to share one texture handle.
    EXPECT_EQ(sprite->GetTexture(), rm->GetSprite("s1")->GetTexture()) << "one texture for both";
}

// Blend bits, as the expected numbers show: bit 0 is set by COLORADD and cleared by COLORMUL, bit
// 1 is set by ALPHABLEND and cleared by ALPHAADD, and bit 2 is set by ZWRITE and cleared by
// NOZWRITE. Mode bits: bit 0 is REVERSE and cleared by FORWARD, bit 1 is PINGPONG, and bit 2 is
// cleared by NOLOOP.
TEST_F(ResourceTest, ConstantListsSetAndClearBitsOfWhatTheyInherit)
{
    auto rm = Parse(R"(
Sprite add { blendmode = COLORADD }
Sprite azw { blendmode = ALPHAADD, ZWRITE }
Sprite all { blendmode = COLORADD, ALPHABLEND, ZWRITE }
Sprite back : all { blendmode = COLORMUL, NOZWRITE }
Animation pp { mode = PINGPONG, NOLOOP }
Animation rev { mode = REVERSE }
Animation rl : rev { mode = FORWARD }
)");
    // From the default 2, setting bit 0 gives 3.
    EXPECT_EQ(Desc<RSprite>(*rm, ResType::Sprite, "add").fields.blend, 3);
    EXPECT_EQ(Desc<RSprite>(*rm, ResType::Sprite, "azw").fields.blend, 4);
    EXPECT_EQ(Desc<RSprite>(*rm, ResType::Sprite, "all").fields.blend, 7);
    // Starting from the inherited 7, COLORMUL clears bit 0 (giving 6) and NOZWRITE clears bit 2,
    // giving 2.
    EXPECT_EQ(Desc<RSprite>(*rm, ResType::Sprite, "back").fields.blend, 2);
    // From the default 4, PINGPONG sets bit 1 (giving 6) and NOLOOP clears bit 2, giving 2.
    EXPECT_EQ(Desc<RAnimation>(*rm, ResType::Animation, "pp").fields.mode, 2);
    EXPECT_EQ(Desc<RAnimation>(*rm, ResType::Animation, "rev").fields.mode, 5);
    // rl inherits 5 from rev, and FORWARD clears bit 0, giving 4.
    EXPECT_EQ(Desc<RAnimation>(*rm, ResType::Animation, "rl").fields.mode, 4);
    EXPECT_EQ(NewLog(), "");
}

// Fields a block leaves out take these defaults.
TEST_F(ResourceTest, DefaultsOfEveryType)
{
    auto rm = Parse(R"(
Texture t { filename = x.png }  Music m { filename = m.mod }  Target g { }
Animation a { }  Font f { filename = f.fnt }  Distortion d { }
)");
    EXPECT_EQ(Desc<RMusic>(*rm, ResType::Music, "m").fields.amplify, 50);
    EXPECT_EQ(Desc<RTarget>(*rm, ResType::Target, "g").fields.width, 256);
    EXPECT_EQ(Desc<RTarget>(*rm, ResType::Target, "g").fields.height, 256);
    const auto& a = Desc<RAnimation>(*rm, ResType::Animation, "a").fields;
    EXPECT_EQ(a.frames, 1);
    EXPECT_FLOAT_EQ(a.fps, 12.0f);
    EXPECT_EQ(a.mode, 4);
    EXPECT_FLOAT_EQ(a.z, 0.5f);
    EXPECT_EQ(a.blend, 2);
    const auto& f = Desc<RFont>(*rm, ResType::Font, "f").fields;
    EXPECT_EQ(f.color, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(f.spacing, 1.0f);
    EXPECT_EQ(Desc<RDistort>(*rm, ResType::Distortion, "d").fields.columns, 2);
    EXPECT_FALSE(Desc<RTexture>(*rm, ResType::Texture, "t").fields.mipmap);
    // Parsing only records fields; no texture or other object exists until something asks for it.
    EXPECT_FALSE(Desc<RTexture>(*rm, ResType::Texture, "t").IsCreated()) << "nothing is made while parsing";
}

// Each report reads "script, line N: message", and parsing carries on after every error.
TEST_F(ResourceTest, ErrorReportsNameScriptLineAndToken)
{
    Write("data/Resource/inc.res", "Sprite fromInc { }\n");
    auto rm = Parse("Sprite a { rect = 0,0,1,1 colour = FF }\n"      // 1: unknown parameter
                    "Sprite b { blendmode = COLORADD, LOOP }\n"       // 2: bad value
                    "Sprite c { \n"                                   // 3
                    "Sprite d { }\n"                                  // 4: missing close at Sprite
                    "Sprite a { }\n"                                  // 5: duplicate
                    "Sprite e : nothere { }\n"                        // 6: missing base
                    "Sprite f hotspot\n"                              // 7: missing open
                    "Sprite f2 { }\n"                                 // 8: not swallowed by the skip
                    "banana\n"                                        // 9: bad statement
                    "Include \"data\\Resource\\inc.res\"\n"          // 10
                    "Include \"data\\Resource\\inc.res\"\n"          // 11: parsed twice
                    "Include missing.res\n"                           // 12: not found
                    "Sprite g {");                                    // 13: end of text
    const std::string log = NewLog();
    const char* expected[] = {
        "data\\Resource\\main.res, line 1: Unsupported resource parameter 'colour'.",
        "data\\Resource\\main.res, line 2: Unsupported value 'LOOP'.",
        "data\\Resource\\main.res, line 4: '}' missed, 'Sprite' encountered.",
        "data\\Resource\\main.res, line 5: Resource 'a' of the same type already has been defined.",
        "data\\Resource\\main.res, line 6: Base resource 'nothere' is not defined.",
        "data\\Resource\\main.res, line 7: Illegal resource syntax, 'hotspot' found; '{' expected.",
        "data\\Resource\\main.res, line 9: Unrecognized resource specificator 'banana'.",
        "data\\Resource\\main.res, line 11: Script 'data\\Resource\\inc.res' already has been parsed.",
        "data\\Resource\\main.res, line 12: Script 'missing.res' not found.",
        "data\\Resource\\main.res, line 13: '}' missed, '<EOF>' encountered.",
    };
    // Each search starts from the previous match, so the reports must also appear in this order.
    size_t at = 0;
    for (const char* line : expected) {
        const size_t found = log.find(line, at);
        EXPECT_NE(found, std::string::npos) << "missing or out of order: " << line << "\nlog:\n" << log;
        if (found != std::string::npos) at = found;
    }
    // Whatever was declared stays declared, once.
    EXPECT_EQ(Names(*rm, ResType::Sprite),
              (std::vector<std::string>{"g", "fromInc", "f2", "e", "d", "c", "b", "a"}));
    // b keeps COLORADD (3) even though LOOP in the same list was rejected.
    EXPECT_EQ(Desc<RSprite>(*rm, ResType::Sprite, "b").fields.blend, 3);
    EXPECT_EQ(Desc<RSprite>(*rm, ResType::Sprite, "a").fields.w, 1.0f);
    EXPECT_TRUE(rm->List(ResType::Script).empty()) << "script names are forgotten after parsing";
}

TEST_F(ResourceTest, MissingTopLevelScriptIsOnePlainLine)
{
    // Without an include chain, the message has no "line N" prefix. The manager stays usable and
    // simply finds nothing.
    ResourceManager rm("data\\Resource\\none.res");
    EXPECT_NE(NewLog().find("Script 'data\\Resource\\none.res' not found."), std::string::npos);
    EXPECT_EQ(rm.GetSprite("x"), nullptr);
}

// Precache goes through every texture before any sprite. Within textures it goes newest first: it
// skips other (group 6), makes three, fails on two and stops, so one is never reached.
TEST_F(ResourceTest, PrecacheWalksTypesInOrderNewestFirstAndStopsAtFirstFailure)
{
    Pictures({"one.png", "three.png", "s.png"});
    auto rm = Parse(R"(
Sprite early { texture = s.png resgroup = 5 }
Texture one { filename = one.png resgroup = 5 }
Texture two { filename = two_missing.png resgroup = 5 }
Texture three { filename = three.png resgroup = 5 }
Texture other { filename = one.png resgroup = 6 }
)");
    // This list is in declaration order reversed, which is the order Precache uses.
    EXPECT_EQ(Names(*rm, ResType::Texture), (std::vector<std::string>{"other", "three", "two", "one"}));
    EXPECT_FALSE(rm->Precache(5));
    EXPECT_TRUE(Desc<RTexture>(*rm, ResType::Texture, "three").IsCreated());
    EXPECT_FALSE(Desc<RTexture>(*rm, ResType::Texture, "one").IsCreated()) << "no Get after the first failure";
    EXPECT_FALSE(Desc<RSprite>(*rm, ResType::Sprite, "early").IsCreated()) << "sprites come after textures";
    EXPECT_FALSE(Desc<RTexture>(*rm, ResType::Texture, "other").IsCreated());
    EXPECT_NE(NewLog().find("two_missing.png"), std::string::npos);

    // Created later on first use all the same.
    EXPECT_NE(rm->GetTexture("one"), 0u);
    EXPECT_NE(rm->GetSprite("early"), nullptr);
    // other loads one.png, which exists, so group 6 precaches fully.
    EXPECT_TRUE(rm->Precache(6));
}

TEST_F(ResourceTest, SharedSpriteAndPurgeThenGetMakesItAfresh)
{
    Pictures({"s.png"});
    auto rm = Parse("Sprite s { texture = s.png rect = 0,0,8,8 color = FF102030 resgroup = 3 }\n"
                    "Sprite keep { texture = s.png rect = 0,0,8,8 resgroup = 1 }\n");
    hgeQuadSprite* first = rm->GetSprite("s");
    ASSERT_NE(first, nullptr);
    // Get returns one shared object per name, not a copy.
    EXPECT_EQ(rm->GetSprite("s"), first);
    first->SetColour(0xFFABCDEF);
    EXPECT_EQ(rm->GetSprite("s")->GetColour(), 0xFFABCDEFu) << "every holder sees the change";

    const HTEXTURE tex = rm->GetSprite("keep")->GetTexture();
    // Purge(3) frees only s. keep, in group 1, stays made.
    rm->Purge(3);
    EXPECT_FALSE(Desc<RSprite>(*rm, ResType::Sprite, "s").IsCreated());
    EXPECT_TRUE(Desc<RSprite>(*rm, ResType::Sprite, "keep").IsCreated());
    hgeQuadSprite* again = rm->GetSprite("s");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetColour(), 0xFF102030u) << "a new object from the script";
    // The texture was declared by the group-3 sprite, yet the group-1 sprite still draws with it.
    EXPECT_EQ(rm->GetSprite("keep")->GetTexture(), tex);
    EXPECT_EQ(hge->Texture_GetWidth(tex, true), 64);
}

// Holding counts up and releasing counts down, and the group is freed at zero. A Get on a group
// that is neither loaded nor absent goes through the on-demand report.
TEST_F(ResourceTest, HeldGroupsLoadOnceAndFreeWithTheirLastHolderAndStraysAreToldOnce)
{
    Pictures({"g.png"});
    auto rm = Parse("Sprite menu { texture = g.png resgroup = 2 }\n"
                    "Sprite board { texture = g.png resgroup = 3 }\n"
                    "Animation crab { texture = g.png frames = 2 resgroup = 3 }\n"
                    "Sprite loose { texture = g.png }\n");
    std::vector<std::string> told;
    rm->SetOnDemandReport([&told](const std::string& news) { told.push_back(news); });

    EXPECT_TRUE(rm->Precache(2));
    EXPECT_TRUE(rm->IsGroupLoaded(2));
    EXPECT_NE(rm->GetSprite("menu"), nullptr);
    EXPECT_NE(rm->GetSprite("loose"), nullptr);
    // loose has no resgroup, so getting it is not a stray.
    EXPECT_TRUE(told.empty()) << "a loaded group and no group at all are not strays";

    // Two screens hold the board's group across their hand-over.
    EXPECT_TRUE(rm->HoldGroup(3));
    // The first HoldGroup loads the whole group, the animation included.
    EXPECT_TRUE(Desc<RAnimation>(*rm, ResType::Animation, "crab").IsCreated()) << "the first holder loads";
    hgeQuadSprite* board = rm->GetSprite("board");
    EXPECT_TRUE(rm->HoldGroup(3));
    rm->ReleaseGroup(3);
    EXPECT_EQ(rm->GetSprite("board"), board) << "still held: nothing freed or made anew";
    rm->ReleaseGroup(3);
    EXPECT_FALSE(rm->IsGroupLoaded(3));
    EXPECT_FALSE(Desc<RSprite>(*rm, ResType::Sprite, "board").IsCreated());
    // With the count already at zero, this release must not touch group 2 or go negative.
    rm->ReleaseGroup(3);  // one release too many changes nothing
    EXPECT_TRUE(rm->IsGroupLoaded(2));

    // Asked for outside its group: made all the same, and told once per name.
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(rm->GetSprite("board"), nullptr);
        EXPECT_NE(rm->GetAnimation("crab"), nullptr);
        rm->Purge(3);
    }
    EXPECT_EQ(told, (std::vector<std::string>{
                        "Resource 'board' of group 3 was asked for while its group is not loaded; made on demand.",
                        "Resource 'crab' of group 3 was asked for while its group is not loaded; made on demand."}));
    // An unknown name returns null without reporting anything.
    EXPECT_EQ(rm->GetSprite("nobody"), nullptr);
    EXPECT_EQ(told.size(), 2u);
}

TEST_F(ResourceTest, PurgingATextureWaitsForItsSprites)
{
    Pictures({"shared.png"});
    auto rm = Parse("Sprite a { texture = shared.png resgroup = 2 }\n"
                    "Sprite b { texture = shared.png resgroup = 1 }\n");
    // Sprite a is made first, so the implied texture is declared under its file name and in group
    // 2.
    ASSERT_NE(rm->GetSprite("a"), nullptr);  // declares the texture into group 2
    const HTEXTURE tex = rm->GetSprite("b")->GetTexture();
    EXPECT_EQ(Desc<RTexture>(*rm, ResType::Texture, "shared.png").group, 2);
    // Purge(2) frees sprite a, but the texture stays because sprite b still uses it.
    rm->Purge(2);
    EXPECT_EQ(hge->Texture_GetWidth(tex, true), 64) << "still drawn by sprite b";
    // Purging group 1 frees b, the texture's last user, and with it the texture.
    rm->Purge(1);
    EXPECT_FALSE(Desc<RTexture>(*rm, ResType::Texture, "shared.png").IsCreated()) << "freed with its last user";
}

TEST_F(ResourceTest, FontsCutFromADeclaredSheetDrawFromItsTextureAndLeaveItToItsOwner)
{
    WritePng("data/Images/sheet.png", Picture(64, 32, 0xFF336699));
    WritePng("data/Fonts/own.png", Picture(64, 32, 0xFFFFFFFF));
    // The sheet named with other letter cases and slashes, through the fonts' folder.
    Write("data/Fonts/onsheet.fnt", "[HGEFONT]\nBitmap=..\\images\\./SHEET.png\nChar=\"A\",8,8,10,10,0,0\n");
    Write("data/Fonts/own.fnt", "[HGEFONT]\nBitmap=own.png\nChar=\"A\",0,0,10,10,0,0\n");
    // gone.png is declared as the texture Gone, but no file was written for it.
    Write("data/Fonts/lost.fnt", "[HGEFONT]\nBitmap=../Images/gone.png\nChar=\"A\",0,0,10,10,0,0\n");
    auto rm = Parse("Texture Sheet { filename = \"data\\Images\\sheet.png\" resgroup = 2 }\n"
                    "Texture Gone { filename = \"data\\Images\\gone.png\" resgroup = 2 }\n"
                    "Sprite icon { texture = Sheet rect = 0,0,8,8 resgroup = 3 }\n"
                    "Font OnSheet { filename = \"data\\Fonts\\onsheet.fnt\" resgroup = 1 }\n"
                    "Font Own { filename = \"data\\Fonts\\own.fnt\" resgroup = 1 }\n"
                    "Font Lost { filename = \"data\\Fonts\\lost.fnt\" resgroup = 1 }\n");
    hgeFont* onSheet = rm->GetFont("OnSheet");
    hgeFont* own = rm->GetFont("Own");
    ASSERT_NE(onSheet, nullptr);
    ASSERT_NE(own, nullptr);
    const HTEXTURE sheet = rm->GetSprite("icon")->GetTexture();
    ASSERT_NE(sheet, 0u);
    EXPECT_EQ(onSheet->GetSprite('A')->GetTexture(), sheet) << "one texture, so one batch with the sprites";
    const HTEXTURE ownPicture = own->GetTexture();
    EXPECT_NE(ownPicture, 0u);
    EXPECT_NE(ownPicture, sheet) << "a font of its own picture loads it as before";

    NewLog();
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(rm->GetFont("Lost"), nullptr);
    const std::string log = NewLog();
    // find equal to rfind, together with the next check, means gone.png appears exactly once
    // across the three calls.
    EXPECT_EQ(log.find("gone.png"), log.rfind("gone.png")) << "a lost sheet is reported once:\n" << log;
    EXPECT_NE(log.find("gone.png"), std::string::npos) << log;

    // Sheet is group 2, but the icon (group 3) and the font OnSheet (group 1) still draw from it.
    rm->Purge(2);
    EXPECT_EQ(hge->Texture_GetWidth(sheet, true), 64) << "the font and the sprite still draw from it";
    rm->Purge(1);
    EXPECT_EQ(hge->Texture_GetWidth(sheet, true), 64) << "a font never frees its sheet";
    // Own loaded its own picture, so purging its font freed it (width 0).
    EXPECT_EQ(hge->Texture_GetWidth(ownPicture, true), 0) << "but frees a picture of its own";
    // The icon was the sheet's last user, so Sheet now goes too.
    rm->Purge(3);
    EXPECT_FALSE(Desc<RTexture>(*rm, ResType::Texture, "Sheet").IsCreated()) << "freed with its last user";
    ASSERT_NE(rm->GetFont("OnSheet"), nullptr) << "made again after the purges";
    // Remaking the font remakes Sheet and draws from that new texture.
    EXPECT_EQ(rm->GetFont("OnSheet")->GetTexture(), HTEXTURE(Desc<RTexture>(*rm, ResType::Texture, "Sheet").Get(*rm)));
}

// With a renderer, so that pictures are really decoded ahead.
class RenderedResourceTest : public ResourceTest {
protected:
    // Set in the constructor so it is in place before SetUp runs.
    RenderedResourceTest() { rendering = true; }
};

// Every picture the group makes was read ahead under the very name it is made by: once read, the
// files may go and the group still loads (a font on a declared sheet makes that sheet, whatever its group).
TEST_F(RenderedResourceTest, PicturesDecodedAheadAreTheOnesTheGroupMakes)
{
    WritePng("data/Images/sheet.png", Picture(64, 32, 0xFF336699));
    WritePng("data/Images/loose.png", Picture(16, 16, 0xFF00FF00));
    WritePng("data/Fonts/own.png", Picture(64, 32, 0xFFFFFFFF));
    Write("data/Fonts/onsheet.fnt", "[HGEFONT]\nBitmap=..\\images\\./SHEET.png\nChar=\"A\",8,8,10,10,0,0\n");
    // The spaces around "=" in the Bitmap line must not change which picture is read ahead.
    Write("data/Fonts/own.fnt", "[HGEFONT]\nBitmap = own.png\nChar=\"A\",0,0,10,10,0,0\n");
    auto rm = Parse("Texture Sheet { filename = \"data\\Images\\sheet.png\" resgroup = 2 }\n"
                    "Sprite loose { texture = \"data\\Images\\loose.png\" rect = 0,0,8,8 resgroup = 1 }\n"
                    "Font OnSheet { filename = \"data\\Fonts\\onsheet.fnt\" resgroup = 1 }\n"
                    "Font Own { filename = \"data\\Fonts\\own.fnt\" resgroup = 1 }\n");
    // This reads group 1's pictures ahead, including Sheet from group 2 because the OnSheet font
    // needs it. Deleting the files afterwards proves the precache is served from what was read.
    rm->DecodeAhead(1);
    for (const char* picture : {"data/Images/sheet.png", "data/Images/loose.png", "data/Fonts/own.png"})
        restest::fs::remove(root / picture);
    NewLog();
    EXPECT_TRUE(rm->Precache(1)) << NewLog();
    ASSERT_NE(rm->GetFont("OnSheet"), nullptr);
    ASSERT_NE(rm->GetFont("Own"), nullptr);
    EXPECT_EQ(rm->GetFont("OnSheet")->GetTexture(), HTEXTURE(Desc<RTexture>(*rm, ResType::Texture, "Sheet").Get(*rm)));
    EXPECT_EQ(hge->Texture_GetWidth(rm->GetFont("Own")->GetTexture(), true), 64);
    EXPECT_EQ(hge->Texture_GetWidth(rm->GetSprite("loose")->GetTexture(), true), 16);
}

TEST_F(ResourceTest, GetByFileNameDeclaresOnSuccessOnly)
{
    Pictures({"loose.png"});
    auto rm = Parse("Sprite s { texture = loose.png }\n");
    // A successful load by file name declares the texture under that name, in the given group (9).
    const HTEXTURE t = rm->GetTexture("loose.png", 9);
    ASSERT_NE(t, 0u);
    EXPECT_EQ(rm->GetTexture("loose.png"), t);
    EXPECT_EQ(Desc<RTexture>(*rm, ResType::Texture, "loose.png").group, 9);
    // The sprite's texture name matches the declared one, so it gets the same handle.
    EXPECT_EQ(rm->GetSprite("s")->GetTexture(), t) << "the sprite resolves the same resource";

    EXPECT_EQ(rm->GetTexture("absent.png"), 0u);
    // A failed load declares nothing.
    EXPECT_EQ(rm->Find(ResType::Texture, "absent.png"), nullptr);

    Write("blob.bin", "12345");
    DWORD size = 0;
    const void* blob = rm->GetResource("blob.bin", 0, &size);
    ASSERT_NE(blob, nullptr);
    // The size is the 5 bytes written, and a second request returns the same pointer.
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(rm->GetResource("blob.bin"), blob);

    NewLog();
    // Undeclared sprite and font names return null without loading or logging anything.
    EXPECT_EQ(rm->GetSprite("undeclared.png"), nullptr);
    EXPECT_EQ(rm->GetFont("undeclared.fnt"), nullptr);
    EXPECT_EQ(NewLog(), "") << "Get of undeclared sprites loads nothing";
}

TEST_F(ResourceTest, AFileThatCannotBeReadIsReportedOnceHoweverOftenItIsAskedFor)
{
    Pictures({"glyphs.png"});
    // broken.fnt has no Char lines. broken.psi is too short to read.
    Write("broken.fnt", "[HGEFONT] \nBitmap=glyphs.png\n");
    Write("broken.psi", "too short");
    auto rm = Parse("Font gone { filename = gone.fnt }\n"
                    "Font broken { filename = broken.fnt }\n"
                    "Font noglyphs { filename = noglyphs.fnt }\n"
                    "Texture pic { filename = gone.png }\n"
                    "Sprite s { texture = pic rect = 0,0,8,8 }\n"
                    "Particle fx { filename = gone.psi sprite = s }\n"
                    "Particle bad { filename = broken.psi sprite = s }\n"
                    "StringTable words { filename = gone.txt }\n"
                    "Resource blob { filename = gone.bin }\n");
    // Written after parsing, which is fine because nothing is loaded until asked for. Its Bitmap
    // names a missing picture.
    Write("noglyphs.fnt", "[HGEFONT]\nBitmap=nothere.png\nChar=\"A\",0,0,10,20,0,0\n");
    NewLog();
    // As a text drawn every frame asks for its font, and as each loose name is asked for again.
    for (int frame = 0; frame < 5; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(rm->GetFont("gone"), nullptr);
        EXPECT_EQ(rm->GetFont("broken"), nullptr);
        EXPECT_EQ(rm->GetFont("noglyphs"), nullptr);
        EXPECT_EQ(rm->GetTexture("pic"), 0u);
        EXPECT_EQ(rm->GetParticleSystem("fx"), nullptr);
        EXPECT_EQ(rm->GetParticleSystem("bad"), nullptr);
        EXPECT_EQ(rm->GetStringTable("words"), nullptr);
        EXPECT_EQ(rm->GetResource("blob"), nullptr);
        EXPECT_EQ(rm->GetTexture("loose_gone.png"), 0u);
        EXPECT_EQ(rm->GetResource("loose_gone.bin"), nullptr);
        EXPECT_EQ(rm->GetStringTable("loose_gone.txt"), nullptr);
        // Precache also fails each frame without adding any report.
        EXPECT_FALSE(rm->Precache(0));
    }
    const std::string log = NewLog();
    for (const char* file : {"gone.fnt", "broken.fnt", "nothere.png", "gone.png", "gone.psi", "gone.txt", "gone.bin",
                             "loose_gone.png", "loose_gone.bin", "loose_gone.txt"}) {
        size_t count = 0;
        // A match preceded by "_" is counted under its loose_ name, not under the plain one.
        for (size_t at = log.find(file); at != std::string::npos; at = log.find(file, at + 1))
            if (at == 0 || log[at - 1] != '_')  // "loose_gone" is not "gone"
                ++count;
        EXPECT_EQ(count, 1u) << file << " in\n" << log;
    }
}

TEST_F(ResourceTest, AnimationResourceStartsAsItsModeSays)
{
    WritePng("anim.png", Picture(64, 16, 0xFFFFFFFF));
    // back inherits rect, frame count and fps from fwd, and its mode becomes 4 | 1 with bit 2
    // cleared, which is 1.
    auto rm = Parse("Animation fwd { texture = anim.png rect = 0,0,16,16 frames = 4 fps = 8 }\n"
                    "Animation back : fwd { mode = REVERSE, NOLOOP }\n");
    hgeFrameAnimation* fwd = rm->GetAnimation("fwd");
    hgeFrameAnimation* back = rm->GetAnimation("back");
    ASSERT_TRUE(fwd && back);
    EXPECT_EQ(fwd->GetFrame(), 0);
    // REVERSE starts on the last of the 4 frames, index 3.
    EXPECT_EQ(back->GetFrame(), 3);
    EXPECT_EQ(back->GetMode(), 1);
    EXPECT_FLOAT_EQ(back->GetSpeed(), 8.0f);
    EXPECT_FALSE(back->IsPlaying());
}

TEST_F(ResourceTest, ParticleSystemsKeepTheirSpriteThroughAPurge)
{
    Pictures({"p.png"});
    // 128 zero bytes form a file the loader accepts. The missing none.psi gives null.
    Write("fx.psi", std::string(128, '\0'));
    auto rm = Parse("Sprite spark { texture = p.png rect = 0,0,8,8 resgroup = 2 }\n"
                    "Particle fx { filename = fx.psi sprite = spark resgroup = 3 }\n"
                    "Particle lost { filename = none.psi sprite = spark resgroup = 3 }\n"
                    "Distortion wave { texture = p.png rect = 0,0,64,32 mesh = 100000, 100000 resgroup = 3 }\n");
    hgeEmitter* fx = rm->GetParticleSystem("fx");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->Info().sprite, rm->GetSprite("spark")) << "the declared sprite itself";
    EXPECT_EQ(rm->GetParticleSystem("lost"), nullptr);
    ASSERT_NE(rm->GetDistortionMesh("wave"), nullptr);

    // The particle system in group 3 still uses spark, so purging group 2 keeps it.
    rm->Purge(2);
    EXPECT_TRUE(Desc<RSprite>(*rm, ResType::Sprite, "spark").IsCreated()) << "still drawn by the particles";
    // With fx freed, spark has no user left and goes. The implied p.png texture, which had only
    // spark as a user, goes with it.
    rm->Purge(3);
    EXPECT_FALSE(Desc<RSprite>(*rm, ResType::Sprite, "spark").IsCreated()) << "freed with its last user";
    EXPECT_FALSE(Desc<RTexture>(*rm, ResType::Texture, "p.png").IsCreated());
}

TEST_F(ResourceTest, DamagedScriptsNeverCrash)
{
    // Cases cover truncation at each point in a block, stray punctuation, deep brace runs, very
    // long tokens and names, and a script including itself. The explicit length keeps the embedded
    // NUL in the text.
    const std::string cases[] = {
        "",
        "Sprite",
        "Sprite x",
        "Sprite x :",
        "Sprite x { rect =",
        "Sprite x { flip = ",
        "Sprite x { blendmode = , , = }",
        "Sprite x { blendmode }",
        "Include",
        "Include \"data\\Resource\\main.res\"",
        std::string("Sprite \0x { color = \"", 22),
        "{}}}{{:::===,,,;;\n\"\"\"",
        std::string(5000, '{'),
        std::string(3000, 'A') + " " + std::string(300, '9'),
        "Texture \"" + std::string(400, 'n') + "\" { filename = \"" + std::string(400, 'f') + "\" }",
    };
    // Precache, Purge and Precache again run on each result, so half-parsed descriptors are also
    // made and freed.
    for (const std::string& text : cases) {
        auto rm = Parse(text);
        rm->Precache(0);
        rm->Purge(0);
        rm->Precache(0);
    }
    SUCCEED();
}

TEST_F(ResourceTest, LongNamesAreCutTo127Characters)
{
    const std::string longName(200, 'n');
    auto rm = Parse("Sprite \"" + longName + "\" { }\n");
    ASSERT_EQ(rm->List(ResType::Sprite).size(), 1u);
    // Only the first 127 characters are kept.
    EXPECT_EQ(rm->List(ResType::Sprite).front()->Name(), std::string(127, 'n'));
    // A lookup with the full 200-character name still finds the sprite, so lookups cut names the
    // same way.
    EXPECT_NE(rm->GetSprite(longName.c_str()), nullptr);
}

} // namespace

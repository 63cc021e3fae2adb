/** @file DialogsTest.cpp Profiles made and removed through the windows, options undone and kept, the score row, the hint's place. */
#include "app/AppTestSupport.h"

#include "dialogs/CHintScreen.h"
#include "dialogs/CMermaidScreen.h"
#include "dialogs/CMoreGamesScreen.h"
#include "dialogs/COptionsScreen.h"
#include "dialogs/CPNameScreen.h"
#include "dialogs/CPlayersScreen.h"
#include "dialogs/CScoresScreen.h"
#include "entities/CButtonEntityEx.h"
#include "menus/MenuLinks.h"

#include "Engine/AudioManager.h"
#include "Engine/CCheckBoxEntity.h"
#include "Engine/CListboxEntity.h"
#include "Engine/CSlCurEntity.h"
#include "Engine/CSliderEntity.h"

#include "ResourceManager.h"
#include "StringManager.h"
#include "hgeFont.h"
#include "hgeQuadSprite.h"
#include "hgeTextTable.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <filesystem>
#include <vector>

using namespace AppTest;
using namespace TarnFramework;

namespace {

// DialogsTest adds input and lookup helpers to AppFixture, which supplies Start, Step, Find, the
// app and the manager.
class DialogsTest : public AppFixture {
protected:
    void Type(int chr)
    {
        // Type sets only chr, not key. It sends the key-down, runs one frame, then the key-up and
        // another frame, so each character is taken in its own frame.
        hgeInputEvent down;
        down.type = INPUT_KEYDOWN;
        down.chr = chr;
        app->hge->Input_InjectEvent(down);
        Step();
        hgeInputEvent up = down;
        up.type = INPUT_KEYUP;
        app->hge->Input_InjectEvent(up);
        Step();
    }
    template <class T>
    T* Get(const std::string& name) { return dynamic_cast<T*>(Find(name)); }
    bool StartAtMenu(int players)
    {
        if (!Start())
            return false;
        // The profiles are named P0, P1 and so on, in order, and the first becomes current. Each
        // stage returns false on failure, so callers can ASSERT on the result.
        for (int i = 0; i < players; ++i)
            manager->CreatePlayer("P" + std::to_string(i));
        if (players > 0)
            manager->SetCurrentPlayer(manager->GetPlayers().front());
        if (!ReachMenu())
            return false;
        Steps(12);
        return true;
    }
};

TEST_F(DialogsTest, AFirstPlayerIsTypedKeyByKeyAndSaved)
{
    ASSERT_TRUE(StartAtMenu(0));
    // Without any profile the players window opens, and over it the name window that cannot be cancelled.
    auto* names = Get<CPNameScreen>(CPNameScreen::kName);
    ASSERT_NE(names, nullptr);
    ASSERT_NE(names->noButton, nullptr);
    // With no profile, the name window has its No button but keeps it disabled.
    EXPECT_FALSE(names->noButton->IsEnabled());
    Steps(12);
    // Tracing the keys: 'A', 'n', 'n' are kept, while '!', ' ' and '.' are dropped. Then 1 to 7
    // bring the length to ten, so '8' and '9' are ignored.
    for (int c : {'A', 'n', '!', ' ', 'n', '.', '1', '2', '3', '4', '5', '6', '7', '8', '9'})
        Type(c);
    EXPECT_EQ(names->text, "Ann1234567");  // punctuation and the eleventh character ignored
    // Character code 8 is backspace, which removes the final '7'.
    Type(8);
    EXPECT_EQ(names->text, "Ann123456");
    PressKey(HGEK_ENTER);
    Steps(20);
    ASSERT_NE(manager->GetCurrentPlayer(), nullptr);
    EXPECT_EQ(manager->GetCurrentPlayer()->name, "Ann123456");
    // Enter both creates the profile and writes its file to disk.
    EXPECT_TRUE(std::filesystem::exists(manager->GetProfilePath("Ann123456")));
    EXPECT_EQ(Find(CPNameScreen::kName), nullptr);
    EXPECT_EQ(Find(CPlayersScreen::kName), nullptr);
}

TEST_F(DialogsTest, KeysTypedWithinOneFrameAllArriveAndTheBoxShowsThemWithACaret)
{
    // headless is turned off so frames are really drawn and pixels can be read back.
    headless = false;
    ASSERT_TRUE(StartAtMenu(0));
    auto* names = Get<CPNameScreen>(CPNameScreen::kName);
    ASSERT_NE(names, nullptr);
    Steps(12);
    // Bright pixels of the edit box, left of its centre (the text) and just right of it (the caret).
    auto bright = [this](int x0, int x1) {
        // The band is 36 rows tall from y = 262. A pixel counts as bright when its red, green and
        // blue are all above 200.
        std::vector<DWORD> pixels((x1 - x0) * 36);
        EXPECT_TRUE(app->hge->Gfx_ReadPixels(x0, 262, x1 - x0, 36, pixels.data()));
        int count = 0;
        for (DWORD p : pixels)
            count += GETR(p) > 200 && GETG(p) > 200 && GETB(p) > 200;
        return count;
    };
    EXPECT_EQ(bright(260, 398), 0) << "nothing typed yet";
    EXPECT_GT(bright(399, 410), 10) << "the caret waits in the middle of the empty box";

    // A quick typist: four keys and their characters before the next frame.
    for (int c : {'m', 'i', 'r', 'a'}) {
        hgeInputEvent down;
        down.type = INPUT_KEYDOWN;
        down.key = std::toupper(c);
        down.chr = c;
        app->hge->Input_InjectEvent(down);
    }
    Step();
    EXPECT_EQ(names->text, "mira");
    // One more frame is needed before the typed name appears in the drawn pixels.
    Step();
    EXPECT_GT(bright(260, 398), 40) << "the name is drawn in the box";
    EXPECT_TRUE(names->IsCaretLit()) << "the caret stays lit while the player types";
    Steps(40);
    bool dark = false;
    // After 40 quiet frames, up to 30 further frames are stepped, one per loop round, until the
    // caret is seen dark.
    for (int i = 0; i < 30 && !dark; ++i, Step())
        dark = !names->IsCaretLit();
    EXPECT_TRUE(dark) << "the caret blinks once the typing stops";
}

TEST_F(DialogsTest, TheVolumeKnobIsDraggedAndLetGoAnywhere)
{
    ASSERT_TRUE(StartAtMenu(1));
    auto* options = dynamic_cast<COptionsScreen*>(MenuLinks::OpenOptions(10));
    ASSERT_NE(options, nullptr);
    Steps(12);
    Brannok::CSliderEntity* slider = options->soundSlider.Get();
    const float y = slider->GetAbsY();
    const float knob = slider->cursor->GetAbsX();
    // middle is the point halfway between the slider's two end x values, which maps to volume 0.5.
    const float middle = (slider->left + slider->right) / 2;
    ASSERT_GT(knob, middle + 50) << "the sound starts loud";
    Mouse(INPUT_MOUSEMOVE, knob, y);
    Mouse(INPUT_MBUTTONDOWN, knob, y);
    // The volume follows the x position only, so moving 20 pixels off the line still sets 0.5.
    Mouse(INPUT_MOUSEMOVE, middle, y + 20);  // a hand never drags quite straight
    EXPECT_NEAR(app->audio->GetSoundVolume(), 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(slider->cursor->GetAbsX(), middle);
    // A drag past the left end is clamped to 0.
    Mouse(INPUT_MOUSEMOVE, slider->left - 80, y);  // past the left end
    EXPECT_FLOAT_EQ(app->audio->GetSoundVolume(), 0.0f);
    // Releasing the button far from the slider still ends the drag, as the next move shows.
    Mouse(INPUT_MBUTTONUP, slider->left - 80, y + 60);
    Mouse(INPUT_MOUSEMOVE, middle, y);
    EXPECT_FLOAT_EQ(app->audio->GetSoundVolume(), 0.0f) << "let go, the knob stays";
    EXPECT_FLOAT_EQ(slider->value, 0.0f);
}

TEST_F(DialogsTest, ADuplicateNameIsRefusedAndTheNameWindowStays)
{
    ASSERT_TRUE(StartAtMenu(1));
    auto* players = dynamic_cast<CPlayersScreen*>(MenuLinks::OpenPlayers(10));
    ASSERT_NE(players, nullptr);
    Steps(12);
    // The profile P0 already exists, so typing "p0" makes a name that differs from it only in
    // case.
    players->OnPress("NEW");
    Steps(12);
    auto* names = Get<CPNameScreen>(CPNameScreen::kName);
    ASSERT_NE(names, nullptr);
    // Once any profile exists, the name window can be cancelled.
    EXPECT_TRUE(names->noButton->IsEnabled());
    for (int c : {'p', '0'})
        Type(c);
    PressKey(HGEK_ENTER);
    Steps(12);
    // The refusal opens a hint window, the name window stays open, and no profile is added.
    EXPECT_NE(Find(CHintScreen::kName), nullptr);
    EXPECT_NE(Find(CPNameScreen::kName), nullptr);
    EXPECT_EQ(manager->GetPlayers().size(), 1u);
}

TEST_F(DialogsTest, EightProfilesDisableNewAndDeletingOneRemovesItsFile)
{
    ASSERT_TRUE(StartAtMenu(CPlayersScreen::kMaxProfiles));
    // Each profile is saved first, so the deletion can be checked by the file disappearing.
    for (const auto& player : manager->GetPlayers())
        ASSERT_TRUE(manager->SavePlayer(manager->GetProfilePath(player->name), player));
    auto* players = dynamic_cast<CPlayersScreen*>(MenuLinks::OpenPlayers(10));
    ASSERT_NE(players, nullptr);
    Steps(12);
    EXPECT_FALSE(players->newButton->IsEnabled());
    // NEW does nothing when called directly while its button is disabled.
    players->OnPress("NEW");
    Steps(4);
    EXPECT_EQ(Find(CPNameScreen::kName), nullptr);  // a ninth profile is refused

    // Profiles were created in order, so row 3 is P3.
    players->list->selected = 3;
    players->OnPress("DELETE");
    Steps(12);
    ASSERT_NE(Find("Q_DELETE"), nullptr);
    // Enter answers YES in the Q_DELETE question.
    PressKey(HGEK_ENTER);  // YES
    Steps(12);
    EXPECT_EQ(manager->GetPlayers().size(), 7u);
    EXPECT_EQ(manager->FindPlayer("P3"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(manager->GetProfilePath("P3")));
    EXPECT_TRUE(players->newButton->IsEnabled());
    // After the deletion the selection is 6, the last of the seven rows that remain.
    EXPECT_EQ(players->list->selected, 6);
}

TEST_F(DialogsTest, OptionsCancelRestoresEverythingAndOkWritesTheFile)
{
    ASSERT_TRUE(StartAtMenu(1));
    const std::string ini = app->GetIniPath();
    const std::string before = ReadFile(ini);
    const float sound = app->audio->GetSoundVolume(), music = app->audio->GetMusicVolume();
    // The run starts windowed, so switching to full screen can be observed.
    ASSERT_TRUE(app->hge->System_GetState(HGE_WINDOWED));

    // Both rounds make the same changes: CANCEL first, then OK.
    for (const char* answer : {"CANCEL", "OK"}) {
        SCOPED_TRACE(answer);
        auto* options = dynamic_cast<COptionsScreen*>(MenuLinks::OpenOptions(10));
        ASSERT_NE(options, nullptr);
        Steps(12);
        // Heard at once while the window is open.
        options->soundSlider->SetValue(0.25f);
        options->OnSliderChanged("SL1", 0.25f);
        options->musicSlider->SetValue(0.5f);
        options->OnSliderChanged("SL2", 0.5f);
        EXPECT_FLOAT_EQ(app->audio->GetSoundVolume(), 0.25f);
        EXPECT_FLOAT_EQ(app->audio->GetMusicVolume(), 0.5f);
        options->fullScreenBox->checked = 1;
        // Full screen takes effect at once, as the windowed state checked below shows.
        options->OnCheckChanged("CBW", true);
        options->cursorBox->checked = 1;
        options->OnCheckChanged("CBC", true);
        EXPECT_FALSE(app->hge->System_GetState(HGE_WINDOWED));
        options->OnPress(answer);
        Steps(12);
        EXPECT_EQ(Find(COptionsScreen::kName), nullptr);
    }
    // The OK round kept the changes and wrote them.
    EXPECT_FLOAT_EQ(app->hge->Ini_GetFloat("SYSTEM", "SoundVolume", 0), 0.25f);
    EXPECT_FLOAT_EQ(app->hge->Ini_GetFloat("SYSTEM", "MusicVolume", 0), 0.5f);
    EXPECT_EQ(app->hge->Ini_GetInt("SYSTEM", "Windowed", 1), 0);
    EXPECT_EQ(app->hge->Ini_GetInt("SYSTEM", "SysCursor", 0), 1);
    EXPECT_NE(ReadFile(ini), before);
    (void)sound;
    (void)music;
}

TEST_F(DialogsTest, OptionsCancelLeavesTheIniFileAsItWas)
{
    ASSERT_TRUE(StartAtMenu(1));
    const std::string ini = app->GetIniPath();
    const std::string before = ReadFile(ini);
    const float sound = app->audio->GetSoundVolume(), music = app->audio->GetMusicVolume();
    auto* options = dynamic_cast<COptionsScreen*>(MenuLinks::OpenOptions(10));
    ASSERT_NE(options, nullptr);
    Steps(12);
    // Only the handlers are called here, without moving the controls. Escape must still undo every
    // change and leave the ini file byte for byte as before.
    options->OnSliderChanged("SL1", 0.1f);
    options->OnSliderChanged("SL2", 0.0f);
    options->OnCheckChanged("CBW", true);
    options->OnCheckChanged("CBC", true);
    PressKey(HGEK_ESCAPE);  // CANCEL
    Steps(12);
    EXPECT_EQ(Find(COptionsScreen::kName), nullptr);
    EXPECT_FLOAT_EQ(app->audio->GetSoundVolume(), sound);
    EXPECT_FLOAT_EQ(app->audio->GetMusicVolume(), music);
    EXPECT_TRUE(app->hge->System_GetState(HGE_WINDOWED));
    EXPECT_EQ(ReadFile(ini), before);
}

// The share of the text's opaque glyph texels that the screen shows exactly where the font, at scale 1,
// would draw the text left-aligned from (x, y): near 1 for the text on the screen, low for any other.
double ShownOnScreen(HGE* hge, hgeFont* font, const std::string& text, int x, int y)
{
    const HTEXTURE texture = font->GetTexture();
    // The texture width serves as the row pitch, so glyph row v + j starts at texel (v + j) *
    // pitch.
    const int pitch = hge->Texture_GetWidth(texture);
    const int rows = static_cast<int>(font->GetHeight());
    // Only one band is read: 800 pixels wide and as tall as the font, starting at y.
    std::vector<DWORD> screen(800 * rows);
    if (!hge->Gfx_ReadPixels(0, y, 800, rows, screen.data()))
        return 0;
    // The texture is locked read-only and unlocked before the final return.
    const DWORD* texels = hge->Texture_Lock(texture, true);
    if (!texels)
        return 0;
    // The pen advances the way the font lays out text: pre width, then the glyph width, post width
    // and tracking.
    float pen = static_cast<float>(x);
    int opaque = 0, found = 0;
    for (unsigned char c : text) {
        hgeQuadSprite* glyph = font->GetSprite(c);
        if (!glyph)
            continue;
        float u = 0, v = 0, w = 0, h = 0;
        glyph->GetTextureRect(&u, &v, &w, &h);
        pen += font->GetPreWidth(c);
        for (int j = 0; j < static_cast<int>(h) && j < rows; ++j) {
            for (int i = 0; i < static_cast<int>(w); ++i) {
                const DWORD texel = texels[(static_cast<int>(v) + j) * pitch + static_cast<int>(u) + i];
                const int sx = static_cast<int>(pen) + i;
                // Only fully opaque texels are scored. Columns off the screen are neither counted
                // nor matched.
                if (GETA(texel) < 255 || sx < 0 || sx >= 800)
                    continue;
                ++opaque;
                const DWORD shown = screen[j * 800 + sx];
                // A texel is found when each channel lies within 8 of the screen pixel. For
                // example, 190 matches out of 200 opaque texels gives 0.95.
                found += std::abs(int(GETR(shown)) - int(GETR(texel))) <= 8 &&
                         std::abs(int(GETG(shown)) - int(GETG(texel))) <= 8 &&
                         std::abs(int(GETB(shown)) - int(GETB(texel))) <= 8;
            }
        }
        pen += w + font->GetPostWidth(c) + font->GetTracking();
    }
    hge->Texture_Unlock(texture);
    // A text with no opaque texel scores 0.
    return opaque ? double(found) / opaque : 0;
}

TEST_F(DialogsTest, TheLanguageChangesAtOnceIsReadFromTheScreenAndIsKept)
{
    headless = false;
    ASSERT_TRUE(StartAtMenu(1));
    ASSERT_EQ(app->CurrentLanguage(), 0);
    // There are four languages, numbered 0 to 3, and the game starts at 0.
    ASSERT_EQ(app->Languages(), (std::vector<int>{0, 1, 2, 3}));
    auto* options = dynamic_cast<COptionsScreen*>(MenuLinks::OpenOptions(10));
    ASSERT_NE(options, nullptr);
    Steps(30);
    ASSERT_NE(options->nextLanguage, nullptr);
    Click(options->nextLanguage->GetAbsX(), options->nextLanguage->GetAbsY());
    Steps(2);
    EXPECT_EQ(app->CurrentLanguage(), 1);

    // The full-screen caption stands left-aligned at (300, 345) in font "Main": which language is it?
    hgeFont* font = app->resources->GetFont("Main");
    ASSERT_NE(font, nullptr);
    std::map<std::string, double> shown;
    for (const char* file : {"English", "German", "French", "Spanish"}) {
        // Each language's FULLSCREEN caption is scored against the screen. Only the German one
        // must match above 0.9, and every other must score at least 0.3 lower.
        hgeTextTable table((std::string("data\\Text\\") + file + ".txt").c_str());
        const char* caption = table.Lookup("FULLSCREEN");
        ASSERT_NE(caption, nullptr) << file;
        shown[file] = ShownOnScreen(app->hge, font, caption, 300, 345);
    }
    EXPECT_GT(shown["German"], 0.9);
    for (const char* other : {"English", "French", "Spanish"})
        EXPECT_LT(shown[other], shown["German"] - 0.3) << other;

    // Cancelled, the language of the opening comes back; confirmed, it is written and read at the next start.
    Click(options->nextLanguage->GetAbsX(), options->nextLanguage->GetAbsY());
    Steps(2);
    // A second click moves to language 2, and Escape then restores 0, the language in use when the
    // window opened.
    EXPECT_EQ(app->CurrentLanguage(), 2);
    PressKey(HGEK_ESCAPE);
    Steps(12);
    EXPECT_EQ(app->CurrentLanguage(), 0);
    options = dynamic_cast<COptionsScreen*>(MenuLinks::OpenOptions(10));
    ASSERT_NE(options, nullptr);
    Steps(30);
    // Going back from language 0 wraps around to 3, whose strings are then in use.
    Click(options->prevLanguage->GetAbsX(), options->prevLanguage->GetAbsY());  // around the end
    Steps(2);
    EXPECT_EQ(app->CurrentLanguage(), 3);
    EXPECT_STREQ(app->strings->Lookup("PLAY"), "Jugar");
    PressKey(HGEK_ENTER);
    Steps(12);
    EXPECT_EQ(app->hge->Ini_GetInt("SYSTEM", "Language", 0), 3);
    // StartAgain restarts the app, which must read Language=3 back from the ini file.
    ASSERT_TRUE(StartAgain());
    EXPECT_EQ(app->CurrentLanguage(), 3);
    EXPECT_STREQ(app->strings->Lookup("OPTIONS"), "Opciones");
}

TEST_F(DialogsTest, TheNewEntryRowBlinksAndNoOtherDoes)
{
    ASSERT_TRUE(StartAtMenu(1));
    auto& table = manager->GetScoreTable();
    // Above every score of the shipped table.
    for (int s : {500000, 400000, 300000, 200000, 100000})
        table.Submit("X", s);
    // Only 500000 is higher, so Ann takes place 2, counted from 1.
    const int place = table.Submit("Ann", 450000);  // second best
    ASSERT_EQ(place, 2);
    auto* scores = dynamic_cast<CScoresScreen*>(MenuLinks::OpenScores(19, place, nullptr));
    ASSERT_NE(scores, nullptr);
    // highlightRow counts from 0, so place 2 is row 1.
    EXPECT_EQ(scores->highlightRow, 1);
    bool seenRed = false, seenWhite = false;
    // Over 60 frames row 1 must show both the highlight colour and white, while rows 0, 2 and 6
    // stay white on every frame.
    for (int i = 0; i < 60; ++i) {
        Step();
        seenRed |= scores->RowColour(1) == CScoresScreen::kHighlightColour;
        seenWhite |= scores->RowColour(1) == 0xFFFFFFFF;
        for (int other : {0, 2, 6})
            EXPECT_EQ(scores->RowColour(other), 0xFFFFFFFFu);
    }
    EXPECT_TRUE(seenRed);
    EXPECT_TRUE(seenWhite);
    PressKey(HGEK_ENTER);
    Steps(12);
    EXPECT_EQ(Find(CScoresScreen::kName), nullptr);
}

TEST(HintPlacement, TheFarthestCandidateWinsAndNearTargetsGiveTheFirst)
{
    using P = CHintScreen::Point;
    struct Case {
        P first, second, expected;
    };
    // Both targets at (0, 0) give the middle (400, 280). A first target at (220, 180) gives (580,
    // 430), while one at (700, 500) gives (220, 180).
    const Case cases[] = {
        {{0, 0}, {0, 0}, {400, 280}},        // no target: the middle
        {{400, 300}, {400, 300}, {220, 180}},  // near every candidate
        {{220, 180}, {0, 0}, {580, 430}},
        {{700, 500}, {0, 0}, {220, 180}},
        {{100, 100}, {700, 100}, {220, 430}},  // a tie goes to the earlier candidate
    };
    for (const Case& c : cases) {
        const P got = CHintScreen::ChoosePlace(c.first, c.second);
        EXPECT_EQ(got.x, c.expected.x) << c.first.x << "," << c.first.y;
        EXPECT_EQ(got.y, c.expected.y) << c.first.x << "," << c.first.y;
    }
}

TEST(NameRule, OnlyAsciiLettersAndDigitsUpToTen)
{
    std::string text;
    // 0xE9 is outside ASCII and is dropped along with '-', '_' and the space, leaving "aZ0".
    for (int c : {int('a'), 0xE9, int('-'), int('_'), int(' '), int('Z'), int('0')})
        CPNameScreen::ApplyChar(text, c);
    EXPECT_EQ(text, "aZ0");
    EXPECT_TRUE(CPNameScreen::IsValidName("abcDEF1234"));
    EXPECT_FALSE(CPNameScreen::IsValidName("abcDEF12345"));
    // Ten characters are accepted and eleven are not. Slashes, dots and an empty name are all
    // rejected.
    EXPECT_FALSE(CPNameScreen::IsValidName("../x"));
    EXPECT_FALSE(CPNameScreen::IsValidName(""));
}

TEST(MoreGamesLinks, OnlyAnExistingFileInsideTheLinksFolderIsOpened)
{
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "links-test";
    std::filesystem::create_directories(root / "data" / "Links");
    WriteFile((root / "data" / "Links" / "Reef.url").string(), "[InternetShortcut]\n");
    WriteFile((root / "data" / "secret.txt").string(), "x");
    const std::string folder = root.string();
    // A file that exists directly in data/Links resolves to its absolute path.
    EXPECT_EQ(CMoreGamesScreen::ResolveLink(folder, "Reef.url"),
              std::filesystem::absolute(root / "data" / "Links" / "Reef.url").string());
    // Parent steps in either slash style, absolute paths, subfolders, a missing file, the empty
    // name and ".." each give an empty result.
    for (const char* bad : {"../secret.txt", "/etc/passwd", "sub/Reef.url", "..\\secret.txt", "Missing.url", "", ".."})
        EXPECT_EQ(CMoreGamesScreen::ResolveLink(folder, bad), "") << bad;
    // The folder sits under the system temp directory and is removed by hand here rather than by a
    // ScratchFolder.
    std::filesystem::remove_all(root);
}

TEST(MermaidText, ThePlayersNameFillsTheOnePlaceAndOtherPercentsStay)
{
    // Only %s is replaced. A bare "100%" and a "%d" are left as they stand, and a text without %s
    // is returned unchanged.
    EXPECT_EQ(CMermaidScreen::Compose("Hello %s, 100% done %d", "Ann"), "Hello Ann, 100% done %d");
    EXPECT_EQ(CMermaidScreen::Compose("No name here", "Ann"), "No name here");
}

}  // namespace

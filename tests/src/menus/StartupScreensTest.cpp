/** @file StartupScreensTest.cpp The chain from the first logo to the main menu: skipping, loading, the key prompt. */
#include "app/AppTestSupport.h"

#include "menus/CDistrLogoScreen.h"
#include "menus/CLoadScreen.h"

#include "Engine/CScreenEntity.h"

#include "ResourceManager.h"

using namespace AppTest;

namespace {

class StartupScreensTest : public AppFixture {};

// A key press here counts 0.1 s and each step 0.05 s. A key at 0.5 s must bring the next logo by
// 0.65 s, and with no key it must come after three seconds but before 3.2 s. The first logo is
// left closing.
TEST_F(StartupScreensTest, LogoWaitsThreeSecondsOrSkipsAtOnceOnAKey)
{
    struct Case {
        float keyAt;  // < 0: no key
        float nextBy;
        const char* what;
    } cases[] = {
        {0.5f, 0.65f, "a key in the first second skips"},
        {2.5f, 2.65f, "a key late in the logo skips"},
        {-1, 3.2f, "without a key the logo ends after three seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Start());
        float t = 0;
        bool pressed = false;
        while (!Find("DistrLogoScreen") && t < 5) {
            if (c.keyAt >= 0 && !pressed && t >= c.keyAt) {
                pressed = true;
                PressKey(HGEK_SPACE);
                t += 0.1f;
                continue;
            }
            Step(0.05f);
            t += 0.05f;
        }
        EXPECT_TRUE(Find("DistrLogoScreen"));
        EXPECT_LE(t, c.nextBy);
        EXPECT_GE(t, c.keyAt >= 0 ? c.keyAt : 3.0f);
        auto* first = dynamic_cast<Brannok::CScreenEntity*>(Find("Distr1LogoScreen"));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->closing, 1);
        // The application is torn down and the held reference released before the next case's
        // Start.
        app.reset();
        held->Release();
        held = nullptr;
    }
}

// Loading ignores keys until its prompt: no movie, no menu and no closing before then. At the
// prompt the bar has passed every line and the menu's sprites are loaded. The application stays
// running without focus only while loading.
TEST_F(StartupScreensTest, LoadingIgnoresKeysUntilThePromptThenTheMenuFollows)
{
    ASSERT_TRUE(Start());
    for (const char* screen : {"Distr1LogoScreen", "DistrLogoScreen", "VornLogoScreen"}) {
        ASSERT_TRUE(RunUntil(screen));
        PressKey(HGEK_SPACE);
    }
    ASSERT_TRUE(RunUntil("LoadScreen"));
    auto* load = dynamic_cast<TarnFramework::CLoadScreen*>(Find("LoadScreen"));
    ASSERT_NE(load, nullptr);
    EXPECT_FLOAT_EQ(load->alpha, 1.0f) << "a skipped logo leaves no fade-in to wait through before loading";
    EXPECT_TRUE(app->hge->System_GetState(HGE_DONTSUSPEND));
    EXPECT_EQ(app->cursorVisible, 0);
    int keys = 0;
    while (!load->IsWaitingForKey() && keys < 100) {
        PressKey(HGEK_SPACE);
        ++keys;
        ASSERT_EQ(Find("MovieScreen"), nullptr);
        ASSERT_EQ(Find("MenuScreen"), nullptr);
        ASSERT_EQ(load->closing, 0);
    }
    ASSERT_TRUE(load->IsWaitingForKey()) << "line " << load->line;
    // The bar passed through every step, and loaded the menu's pictures on the way.
    EXPECT_EQ(load->line, TarnFramework::CLoadScreen::kFullLine + 1);
    EXPECT_NE(app->resources->GetSprite("MM_ButtonRelax"), nullptr);
    EXPECT_EQ(app->cursorVisible, 1);
    PressKey(HGEK_SPACE);
    // The intro comes between, and a new player sees all of it.
    EXPECT_TRUE(Find("MovieScreen"));
    EXPECT_TRUE(RunUntil("MenuScreen", 11));
    EXPECT_FALSE(app->hge->System_GetState(HGE_DONTSUSPEND));
}

}  // namespace

/** @file GameEntitiesTest.cpp The game-side entities over the real data: buttons from sheets, titles, texts, particles. */
#include "app/AppTestSupport.h"
#include "data/TestSupport.h"

#include "entities/ButtonFactory.h"
#include "entities/CButtonEntityEx.h"
#include "entities/CLetterEntity.h"
#include "entities/CParticleSystemEntity.h"
#include "entities/CTextEntityEx.h"
#include "entities/CTitleEntity.h"
#include "match3/CGUIEntityEx.h"

#include "Engine/CButtonListener.h"
#include "Engine/EntityManager.h"

#include "ResourceManager.h"
#include "hgeEmitter.h"
#include "hgeFont.h"
#include "hgeQuadSprite.h"

#include <cmath>

using namespace AppTest;
using namespace TarnFramework;

namespace {

// Logs every press, enter and leave as text with the button name, in the order they arrive.
struct Journal : Brannok::CButtonListener {
    void OnPress(const std::string& name) override { events.push_back("press " + name); }
    void OnEnter(const std::string& name) override { events.push_back("enter " + name); }
    void OnLeave(const std::string& name) override { events.push_back("leave " + name); }
    std::vector<std::string> events;
};

class GameEntitiesTest : public AppFixture {
protected:
    // Resources are precached so sprites and fonts can be found. Every test entity hangs under a
    // root entity on layer 5 that is added to the entity manager.
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        ASSERT_TRUE(app->resources->Precache(0));
        root = new Brannok::CEntity();
        root->name = "Root";
        root->SetLayer(5);
        app->entities->AddEntity(root);
    }
    // The mouse move is injected as an input event, then one Step lets the buttons see the new
    // pointer position.
    void MoveMouse(float x, float y)
    {
        hgeInputEvent move;
        move.type = INPUT_MOUSEMOVE;
        move.x = x;
        move.y = y;
        app->hge->Input_InjectEvent(move);
        Step();
    }
    // Primitives a draw call submits.
    uint64_t Drawn(const std::function<void()>& draw)
    {
        // The starting count is read inside the scene, so the difference is what draw submits
        // between this read and EndScene.
        app->hge->Gfx_BeginScene();
        const uint64_t before = app->hge->Gfx_GetStats().primitives;
        draw();
        app->hge->Gfx_EndScene();
        return app->hge->Gfx_GetStats().primitives - before;
    }

    Brannok::CEntity* root = nullptr;
    Journal journal;
};

// The sheet holds three frames stacked vertically. For example, a 150-high sheet gives 50-high
// frames, a pressed frame starting at v = 100, and a hit box 45 high. With the button centred at x
// 400, left plus right equals 800.
TEST_F(GameEntitiesTest, ButtonIsCutFromThreeStackedFramesWithANinetyPercentHitBox)
{
    hgeQuadSprite* sheet = app->resources->GetSprite("ButtonOk");
    ASSERT_NE(sheet, nullptr);
    auto* button = MakeButtonEx("OK", "Ok", root, &journal, "ButtonOk", 400, 300, 5, 0);
    const float frame = sheet->GetHeight() / 3;
    ASSERT_NE(button->pressedSprite, nullptr);
    EXPECT_FLOAT_EQ(button->normalSprite->GetHeight(), frame);
    float u, v, w, h;
    button->pressedSprite->GetTextureRect(&u, &v, &w, &h);
    EXPECT_FLOAT_EQ(v, 2 * frame);
    EXPECT_FLOAT_EQ(button->right - button->left, 0.9f * sheet->GetWidth());
    EXPECT_FLOAT_EQ(button->bottom - button->top, 0.9f * frame);
    EXPECT_FLOAT_EQ(button->left + button->right, 800);
    EXPECT_EQ(button->caption, "OK");
}

// Both buttons use the same art. The Enter key reaches only the button made with HGEK_ENTER as its
// shortcut, not the one made with 0.
TEST_F(GameEntitiesTest, OnlyAButtonWithAShortcutAnswersItsKey)
{
    MakeButton("OK", "Plain", root, &journal, "ButtonOk", 200, 300, 5, 0);
    MakeButtonEx("OK", "Enter", root, &journal, "ButtonOk", 600, 300, 5, HGEK_ENTER);
    // One frame runs before the key is pressed.
    Step();
    PressKey(HGEK_ENTER);
    EXPECT_EQ(journal.events, std::vector<std::string>{"press Enter"});
}

// With an unknown sheet, the button gets no normal sprite and an error row is logged with the
// sprite name. It is then drawn and updated, and a pointer over its centre still produces no
// events.
TEST_F(GameEntitiesTest, MissingButtonSpriteGivesAnEmptyButtonAndAnErrorRow)
{
    auto* button = MakeButtonEx("OK", "Ghost", root, &journal, "NoSuchSheet", 400, 300, 5, 0);
    EXPECT_EQ(button->normalSprite, nullptr);
    EXPECT_NE(TarnTest::RecentLogRows().find("Button sprite does not exist. spriteName = NoSuchSheet"),
              std::string::npos)
        << TarnTest::RecentLogRows();
    Steps(2);  // drawn and updated without pictures
    MoveMouse(400, 300);
    EXPECT_TRUE(journal.events.empty());
}

// Both buttons sit at the same place. A point one pixel inside the hit box corner hits the plain
// button but not the extended one, while the centre still hits the extended one.
TEST_F(GameEntitiesTest, ExtendedButtonIgnoresTheTransparentCornersOfItsArt)
{
    auto* ex = MakeButtonEx("OK", "Ex", root, &journal, "ButtonOk", 400, 300, 5, 0);
    auto* plain = MakeButton("OK", "Plain", root, &journal, "ButtonOk", 400, 300, 5, 0);
    const float cornerX = ex->left + 1, cornerY = ex->top + 1;
    EXPECT_TRUE(plain->HitTest(cornerX, cornerY));
    EXPECT_FALSE(ex->HitTest(cornerX, cornerY));
    EXPECT_TRUE(ex->HitTest(400, 300));
}

// While the button is disabled, the pointer arriving over it produces no events. Enabling it with
// the pointer still there sets hovered to 1 and sends the enter event straight away, with no extra
// step.
TEST_F(GameEntitiesTest, EnabledUnderAStillPointerTheButtonIsHoveredAtOnce)
{
    auto* button = MakeButtonEx("OK", "Ok", root, &journal, "ButtonOk", 400, 300, 5, 0);
    Step();
    button->SetEnabled(false);
    MoveMouse(400, 300);
    Steps(2);
    EXPECT_TRUE(journal.events.empty());
    button->SetEnabled(true);
    EXPECT_EQ(button->hovered, 1);
    EXPECT_EQ(journal.events, std::vector<std::string>{"enter Ok"});
}

// After the hovered button is killed and two frames run, CGUIEntityEx::GetHovered no longer
// returns it.
TEST_F(GameEntitiesTest, DestroyingTheHoveredButtonClearsTheSharedHoverRecord)
{
    // A board widget keeps the shared record up to date.
    auto* widget = new CGUIEntityEx();
    widget->SetParent(root);
    app->entities->AddEntity(widget);
    auto* button = MakeButtonEx("OK", "Ok", root, &journal, "ButtonOk", 400, 300, 5, 0);
    Step();
    MoveMouse(400, 300);
    Step();
    ASSERT_EQ(CGUIEntityEx::GetHovered(), button);
    button->Kill();
    Steps(2);
    EXPECT_EQ(CGUIEntityEx::GetHovered(), nullptr);
}

// The letters are spread evenly around the title's origin. For five letters with kDrop the
// duration is 2.3 + 0.05 × 4 = 2.5 seconds. Just before the end the last letter is still visible,
// and four more frames shrink every letter to zero scale.
TEST_F(GameEntitiesTest, TitleLettersAreCentredAndTheDropEndsAfterItsDuration)
{
    auto* title = new CTitleEntity();
    title->SetParent(root);
    title->SetPosition(400, 300);
    app->entities->AddEntity(title);
    const std::string word = "LEVEL";
    title->ShowText(word, "Main", CTitleEntity::kDrop);
    ASSERT_EQ(title->letters.size(), word.size());
    hgeFont* font = app->resources->GetFont("Main");
    // Half a glyph's drawn width: the pre-width, the sprite width and the post-width added up,
    // scaled by 0.9, then halved.
    auto half = [&](char c) {
        const auto b = static_cast<unsigned char>(c);
        return (font->GetPreWidth(b) + font->GetSprite(b)->GetWidth() + font->GetPostWidth(b)) * 0.9f / 2;
    };
    const float leftEdge = title->letters.front()->x - half(word.front());
    const float rightEdge = title->letters.back()->x + half(word.back());
    EXPECT_NEAR(leftEdge + rightEdge, 0, 0.01f);
    EXPECT_LT(leftEdge, 0);

    const float duration = CTitleEntity::Duration(word.size(), CTitleEntity::kDrop);
    EXPECT_FLOAT_EQ(duration, 2.3f + 0.05f * 4);
    float t = 0;
    // Steps of 0.05 run up to 0.1 before the duration, which is 2.4 seconds for this word.
    while (t < duration - 0.1f) {
        Step(0.05f);
        t += 0.05f;
    }
    EXPECT_GT(title->letters.back()->scaleX, 0);
    Steps(4);
    for (const auto& letter : title->letters)
        EXPECT_EQ(letter->scaleX, 0) << letter->letter;
}

// "50%s off" has seven visible characters: 5, 0, %, s, o, f, f. At least seven primitives show the
// '%' is drawn. With a box set, the same number of primitives must be drawn.
TEST_F(GameEntitiesTest, TextInABoxIsDrawnLiterallyAndOnOneLineWithoutABox)
{
    auto* text = MakeText("Main", "50%s off");
    text->SetParent(root);
    text->SetPosition(100, 100);
    Step();
    const uint64_t line = Drawn([&] { text->Render(); });
    EXPECT_GE(line, 7u);  // every visible character, the '%' too
    text->SetBox(300, 100);
    EXPECT_EQ(Drawn([&] { text->Render(); }), line);
}

// The emitter emits 100 particles per second, never ends, and its particles live 5 seconds. One
// long frame of 1 second must leave between 1 and 4 particles, not a burst of about 100.
TEST_F(GameEntitiesTest, ParticlesSurviveAWorldScaleOfZeroAndALongFrameEmitsNoBurst)
{
    hgeEmitterInfo info;
    info.emission = 100;
    info.lifetime = -1;
    info.particleLifeMin = info.particleLifeMax = 5;
    info.sizeStart = info.sizeEnd = 1;
    info.colorStart = info.colorEnd = {1, 1, 1, 1};
    info.sprite = app->resources->GetSprite("Cursor");
    auto* particles = new CParticleSystemEntity();
    particles->system = new hgeEmitter(info);
    particles->scalePosition = 1;
    particles->SetParent(root);
    particles->SetPosition(300, 200);
    app->entities->AddEntity(particles);
    Step();
    particles->StartEmitting(0);
    Step(1.0f);
    EXPECT_GE(particles->system->GetParticlesAlive(), 1);
    EXPECT_LE(particles->system->GetParticlesAlive(), 4);

    // A world scale of zero must not give the system an infinite or NaN position.
    particles->SetScale(0);
    Steps(2);
    float px, py;
    particles->system->GetPosition(&px, &py);
    EXPECT_TRUE(std::isfinite(px) && std::isfinite(py));
    // At scale 2, the entity position (300, 200) reaches the system as (150, 100), each coordinate
    // divided by the scale.
    particles->SetScale(2);
    Step();
    particles->system->GetPosition(&px, &py);
    EXPECT_FLOAT_EQ(px, 150);
    EXPECT_FLOAT_EQ(py, 100);
}

}  // namespace

/** @file CLoadScreen.cpp One loading step per frame once faded in, the bar and its text, and the key prompt. */
#include "menus/CLoadScreen.h"

#include "menus/CMovieScreen.h"
#include "menus/MenuScreens.h"
#include "manager/CGameManager.h"

#include "Engine/CEngine.h"
#include "Engine/CTextEntity.h"
#include "Engine/Effectors/CAnimationEffector.h"
#include "Engine/EntityManager.h"
#include "Engine/RenderColour.h"

#include "ResourceManager.h"
#include "StringManager.h"
#include "hgeFont.h"

#include <algorithm>

namespace TarnFramework {

namespace {
// Loading waits until the screen's alpha reaches this value, so no step runs during the fade-in.
constexpr float kFadedIn = 0.99f;
constexpr float kBarTop = 520, kBarBottom = 580, kBarY = 550;
constexpr float kBarLeftX = 202, kBarStartX = 222, kBarRightX = 242;
}  // namespace

CLoadScreen::CLoadScreen() : CScreenEntity("LoadScreen", nullptr)
{
    // Loading goes on behind other windows, and no cursor is drawn meanwhile.
    if (engine && engine->hge)
        engine->hge->System_SetState(HGE_DONTSUSPEND, true);
    if (engine)
        engine->cursorVisible = 0;
}

CLoadScreen::~CLoadScreen()
{
    // Torn down without a key (the window was closed): the states go back anyway.
    if (!done && engine) {
        if (engine->hge)
            engine->hge->System_SetState(HGE_DONTSUSPEND, false);
        engine->cursorVisible = 1;
    }
}

void CLoadScreen::ShowPrompt()
{
    if (!engine || !engine->entities)
        return;
    auto* prompt = new Brannok::CTextEntity();
    prompt->SetText("Main", "PRESSANYKEY", true);
    prompt->SetParent(this);
    prompt->SetDepth(50);
    prompt->SetPosition(400, 560);
    engine->entities->AddEntity(prompt);
    auto* pulse = new Brannok::CAnimationEffector();
    pulse->SetParent(prompt);
    pulse->AddKey(Brannok::CAnimationEffector::kTrackScale, 0.0f, 0.9f);
    pulse->AddKey(Brannok::CAnimationEffector::kTrackScale, 0.5f, 1.15f);
    pulse->AddKey(Brannok::CAnimationEffector::kTrackScale, 1.0f, 0.9f);
    // Scale runs from 0.9 up to 1.15 at half a second and back to 0.9 at one second, then repeats.
    pulse->mode = Brannok::kRunLoop;
    pulse->Start();
    engine->entities->AddEntity(pulse);
}

void CLoadScreen::Leave()
{
    // done is set first, so the destructor does not repeat the state restore done here.
    done = 1;
    auto* movie = new CMovieScreen();
    movie->remaining = kMovieSeconds;
    const auto player = gameManager ? gameManager->GetCurrentPlayer() : nullptr;
    // The intro can be skipped only by a player who has already seen it.
    movie->skippable = player && player->introSeen ? 1 : 0;
    OpenScreen(movie, 2, 1);
    if (engine && engine->hge)
        engine->hge->System_SetState(HGE_DONTSUSPEND, false);
    Close();
}

void CLoadScreen::Update(float dt)
{
    CScreenEntity::Update(dt);
    if (done || alpha < kFadedIn)
        return;
    if (line < kFullLine) {
        if (line <= kGroupSteps && engine && engine->resources)
            engine->resources->Precache(kFirstGroup + line - 1);
        ++line;
        return;
    }
    if (line == kFullLine) {
        if (engine)
            engine->cursorVisible = 1;
        ++line;
        ShowPrompt();
        return;
    }
    if (engine && engine->hge && engine->hge->Input_GetKey() != 0)
        Leave();
}

void CLoadScreen::Render()
{
    const float a = GetAbsAlpha();
    DrawSprite("LoadBackground", 400, 300, a);
    const float w = std::min(kBarStep * static_cast<float>(line), kBarMax);
    DrawSprite("LoadBarLeft", kBarLeftX, kBarY, a);
    DrawSpriteStretched("LoadBarCenter", kBarStartX, kBarTop, kBarStartX + w, kBarBottom, a);
    DrawSprite("LoadBarRight", kBarRightX + w, kBarY, a);
    DrawSprite("LoadFrame", 400, kBarY, a);
    if (line < kFullLine && engine && engine->resources) {
        hgeFont* font = engine->resources->GetFont("Main");
        const char* loading = engine->strings ? engine->strings->Lookup("LOADING") : nullptr;
        if (font && loading) {
            // The font comes from the resource manager, so its colour is put back afterwards for
            // other users.
            const DWORD saved = font->GetColor();
            font->SetColor(Brannok::WhiteAt(a));
            font->DrawFormatted(400, 535, HGETEXT_CENTER, "%s %d%%", loading, line * 10);
            font->SetColor(saved);
        }
    }
    DrawSprite("ZirLogo", 400, 280, a);
}

}  // namespace TarnFramework

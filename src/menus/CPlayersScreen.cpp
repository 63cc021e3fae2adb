/** @file CPlayersScreen.cpp A window with its caption and an OK button, pushed on the screen stack while open. */
#include "menus/CPlayersScreen.h"

#include "entities/ButtonFactory.h"
#include "entities/CTextEntityEx.h"

#include "Engine/CEngine.h"
#include "Engine/CSpriteEntity.h"
#include "Engine/EntityManager.h"

#include "ResourceManager.h"
#include "StringManager.h"
#include "hgeFont.h"

namespace TarnFramework {

namespace {
constexpr const char* kOk = "OK";
// 13 is the Enter key code, so Enter presses OK.
constexpr int kEnterKey = 13;
}  // namespace

// With no entity manager the screen is left empty, with no window and no OK button.
CPlayersScreen::CPlayersScreen() : CScreenEntity(kName, nullptr)
{
    if (!engine || !engine->entities)
        return;
    auto* back = new Brannok::CSpriteEntity();
    back->SetParent(this);
    // A missing resource manager leaves the window sprite null instead of stopping the build.
    back->SetSprite(engine->resources ? engine->resources->GetSprite("WindowSmall") : nullptr);
    back->SetPosition(400, 300);
    engine->entities->AddEntity(back);
    // A missing string table or key gives an empty title.
    const char* caption = engine->strings ? engine->strings->Lookup("PLAYERS") : nullptr;
    CTextEntityEx* title = MakeText("Main", caption ? caption : "");
    title->SetParent(this);
    title->SetDepth(5);
    title->SetAlign(HGETEXT_CENTER);
    title->SetPosition(400, 200);
    MakeButtonEx(kOk, kOk, this, this, "ButtonOk", 400, 392, 10, kEnterKey);
}

void CPlayersScreen::OnAdded()
{
    CScreenEntity::OnAdded();
    // The screen goes on the manager's screen stack as soon as it is added; OnPress takes it off
    // again.
    if (Brannok::EntityManager* manager = GetManager())
        manager->PushScreen(this);
}

void CPlayersScreen::OnPress(const std::string& button)
{
    // Only OK counts, and a press while the screen is fading does nothing.
    if (button != kOk || IsFading())
        return;
    // The screen starts closing and leaves the stack it joined in OnAdded.
    Close();
    if (Brannok::EntityManager* manager = GetManager())
        manager->RemoveScreen(this);
}

}  // namespace TarnFramework

/** @file CDialogScreen.cpp The shared window behaviour: pause under another modal, the click sounds, fading close. */
#include "dialogs/CDialogScreen.h"

#include "entities/ButtonFactory.h"
#include "entities/CButtonEntityEx.h"

#include "Engine/AudioManager.h"
#include "Engine/CEngine.h"
#include "Engine/CSpriteEntity.h"
#include "Engine/EntityManager.h"

#include "ResourceManager.h"
#include "StringManager.h"
#include "hgeFont.h"

#include <algorithm>

namespace TarnFramework {

// The base class gets the name and listener; the fade-in fields set below are read through
// IsFading(), which makes Accepting() false until the fade has run.
CDialogScreen::CDialogScreen(const std::string& screenName, Brannok::CScreenListener* screenListener)
    : CScreenEntity(screenName, screenListener)
{
    // Every window fades in from nothing.
    alpha = 0;
    fadingIn = 1;
}

void CDialogScreen::OnAdded()
{
    // The base handling runs first, and only then does the window join the manager's screen stack.
    // IsTop() compares against that stack's top, so the newest window pushed is the one that takes
    // presses.
    CScreenEntity::OnAdded();
    if (Brannok::EntityManager* manager = GetManager())
        manager->PushScreen(this);
}

void CDialogScreen::Update(float dt)
{
    CScreenEntity::Update(dt);
    // A missing engine or HGE leaves hge null, and then the Escape check below never fires.
    HGE* hge = engine ? engine->hge : nullptr;
    const CButtonEntityEx* escape = escapeButton.GetLive();
    // Escape works only when an escape button was set and is still live and enabled, and when the
    // window is Accepting(). It is sent as a press of that button's own name, so the subclass's
    // OnPress handles it like a click.
    if (escape && escape->IsEnabled() && Accepting() && hge && hge->Input_KeyDown(kEscapeKey))
        OnPress(escape->name);
}

void CDialogScreen::OnActivate()
{
    CScreenEntity::OnActivate();
    // A window that has started closing leaves its children paused, so nothing in a fading-out
    // window reacts again after a window above it goes away.
    if (closing)
        return;
    for (CEntity* child : children)
        child->Resume();
}

void CDialogScreen::OnDeactivate()
{
    // Under another window nothing here may react; the window itself stays in sight.
    CScreenEntity::OnDeactivate();
    for (CEntity* child : children)
        child->Pause();
}

void CDialogScreen::OnEnter(const std::string&)
{
    // Hovering over any button in the window plays "BtnOver"; there is no sound when the engine or
    // its audio is missing.
    if (engine && engine->audio)
        engine->audio->PlaySound("BtnOver", false);
}

void CDialogScreen::CloseDialog()
{
    // The closing flag is checked first, so a second call, such as a timer firing after OK,
    // neither restarts the close nor removes the screen twice.
    if (closing)
        return;
    Close();
    if (Brannok::EntityManager* manager = GetManager())
        manager->RemoveScreen(this);
}

Brannok::CEntity* CDialogScreen::Open(Brannok::CEntity* screen, float atLayer)
{
    Brannok::CEngine* eng = Brannok::CEngine::GetInstance();
    // A null window gives null and touches nothing.
    if (!screen)
        return nullptr;
    // Open takes ownership. When no entity manager exists, the window is deleted here, and the
    // caller must not use its pointer after a null return.
    if (!eng || !eng->entities) {
        delete screen;
        return nullptr;
    }
    screen->SetLayer(atLayer);
    eng->entities->AddEntity(screen);
    return screen;
}

bool CDialogScreen::IsTop() const
{
    Brannok::EntityManager* manager = GetManager();
    return manager && manager->GetTopScreen() == this;
}

std::string CDialogScreen::Text(const std::string& key)
{
    Brannok::CEngine* eng = Brannok::CEngine::GetInstance();
    // Gives the key itself when there is no engine, no string table or no entry. Callers such as
    // CMoreGamesScreen::OnPress test the result against the key to find a missing entry.
    const char* found = eng && eng->strings ? eng->strings->Lookup(key.c_str()) : nullptr;
    return found ? std::string(found) : key;
}

void CDialogScreen::PlayPress() const
{
    if (engine && engine->audio)
        engine->audio->PlaySound("BtnPress", false);
}

Brannok::CSpriteEntity* CDialogScreen::AddSprite(const std::string& sprite, float px, float py, float spriteDepth)
{
    // The picture is a child of this window. Its sprite stays null when there are no resources or
    // the name is unknown. It is returned even when no entity manager took it.
    auto* picture = new Brannok::CSpriteEntity();
    picture->SetParent(this);
    picture->SetSprite(engine && engine->resources ? engine->resources->GetSprite(sprite.c_str()) : nullptr);
    picture->SetDepth(spriteDepth);
    picture->SetPosition(px, py);
    if (engine && engine->entities)
        engine->entities->AddEntity(picture);
    return picture;
}

CButtonEntityEx* CDialogScreen::AddButton(const std::string& buttonName, const std::string& sprite, float px, float py,
                                          int shortcut, const std::string& captionKey)
{
    // An empty caption key falls back to the button's name, so AddButton("OK", ...) also looks up
    // "OK". The depth is always kButtonDepth.
    return MakeButtonEx(captionKey.empty() ? buttonName : captionKey, buttonName, this, this, sprite, px, py,
                        kButtonDepth, shortcut);
}

hgeFont* CDialogScreen::Font(const std::string& fontName) const
{
    return engine && engine->resources ? engine->resources->GetFont(fontName.c_str()) : nullptr;
}

uint32_t CDialogScreen::WithAlpha(uint32_t colour) const
{
    // The window's absolute alpha is clamped to 0..1 and scales the colour's own alpha byte, while
    // RGB is kept. For example, 0x80FFFFFF at alpha 0.5 gives 128 * 0.5 = 64, which is 0x40FFFFFF.
    const float a = std::clamp(GetAbsAlpha(), 0.0f, 1.0f) * static_cast<float>(colour >> 24);
    return (static_cast<uint32_t>(a) << 24) | (colour & 0x00FFFFFF);
}

void CDialogScreen::DrawLabel(const std::string& fontName, const std::string& text, float px, float py, int align,
                              float scale, uint32_t colour)
{
    hgeFont* font = Font(fontName);
    if (!font)
        return;
    // The font comes from the resource manager and other drawers use the same font object. Scale
    // and colour are saved here and restored after drawing, so later text keeps its own settings.
    const float oldScale = font->GetScale();
    const DWORD oldColour = font->GetColor();
    font->SetScale(scale);
    font->SetColor(WithAlpha(colour));
    font->DrawText(px, py, align, text.c_str());
    font->SetScale(oldScale);
    font->SetColor(oldColour);
}

void CDialogScreen::DrawBoxed(const std::string& fontName, const std::string& text, float px, float py, float w,
                              float h, int align, float scale, uint32_t colour)
{
    hgeFont* font = Font(fontName);
    if (!font)
        return;
    // This works the same as DrawLabel: the shared font's scale and colour are put back after the
    // boxed draw.
    const float oldScale = font->GetScale();
    const DWORD oldColour = font->GetColor();
    font->SetScale(scale);
    font->SetColor(WithAlpha(colour));
    // The text goes through "%s": a text with a percent sign is shown as written.
    font->DrawInBox(px, py, w, h, align, "%s", text.c_str());
    font->SetScale(oldScale);
    font->SetColor(oldColour);
}

}  // namespace TarnFramework

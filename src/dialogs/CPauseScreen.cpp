/** @file CPauseScreen.cpp Saving and zeroing the volumes, the dark quad with its caption, and the any-key close. */
#include "dialogs/CPauseScreen.h"

#include "dialogs/CDialogScreen.h"
#include "menus/ScreenInput.h"

#include "Engine/AudioManager.h"
#include "Engine/CEngine.h"
#include "Engine/EntityManager.h"

#include "ResourceManager.h"
#include "hgeFont.h"

#include <algorithm>

namespace TarnFramework {

CPauseScreen::CPauseScreen() : CScreenEntity(kName, nullptr)
{
    // The overlay starts at 0.7 alpha and marked as fading in.
    alpha = 0.7f;
    fadingIn = 1;
    if (engine && engine->audio) {
        // The volumes are saved before Silence zeroes them; without audio, the defaults 1.0 and
        // 0.8 stay and are what Leave restores.
        savedSound = engine->audio->GetSoundVolume();
        savedMusic = engine->audio->GetMusicVolume();
    }
    Silence();
}

void CPauseScreen::Silence()
{
    if (engine && engine->audio) {
        engine->audio->SetSoundVolume(0);
        engine->audio->SetMusicVolume(0);
    }
}

void CPauseScreen::Update(float dt)
{
    CScreenEntity::Update(dt);
    // Once closing, silencing stops, so the volumes that Leave restored stay in place.
    if (closing)
        return;
    // A focus change puts the configured volumes back behind our back; silence wins while paused.
    Silence();
    // The first update only arms the overlay; keys are read from the second frame on.
    if (!armed) {
        armed = true;
        return;
    }
    // While keepOpen is set, no key closes the overlay.
    if (!keepOpen && AnyKeyPressed())
        Leave();
}

void CPauseScreen::OnAdded()
{
    CScreenEntity::OnAdded();
    // Whatever lies under the overlay stops while it is up.
    if (Brannok::EntityManager* manager = GetManager())
        manager->PushScreen(this);
}

void CPauseScreen::Leave()
{
    // A second call does nothing, so the saved volumes are restored only once.
    if (closing)
        return;
    if (engine && engine->audio) {
        engine->audio->SetSoundVolume(savedSound);
        engine->audio->SetMusicVolume(savedMusic);
    }
    Close();
    if (Brannok::EntityManager* manager = GetManager())
        manager->RemoveScreen(this);
}

void CPauseScreen::Render()
{
    if (!engine || !engine->hge)
        return;
    // One alpha fades both the dark quad and the caption.
    const float a = std::clamp(GetAbsAlpha(), 0.0f, 1.0f);
    hgeQuad quad{};
    const float corners[4][2] = {{0, 0}, {800, 0}, {800, 600}, {0, 600}};
    for (int i = 0; i < 4; ++i) {
        quad.v[i].x = corners[i][0];
        quad.v[i].y = corners[i][1];
        quad.v[i].z = 0.5f;
        // Black with alpha 200 × a in the top byte: a = 0.7 gives 140.
        quad.v[i].col = static_cast<uint32_t>(200 * a) << 24;
    }
    quad.blend = BLEND_DEFAULT;
    engine->hge->Gfx_RenderQuad(&quad);
    hgeFont* font = engine->resources ? engine->resources->GetFont("Huge") : nullptr;
    if (!font)
        return;
    const DWORD old = font->GetColor();
    // White text at alpha 255 × a; the font's old colour is put back afterwards, so other users of
    // the font are not affected.
    font->SetColor((static_cast<uint32_t>(255 * a) << 24) | 0xFFFFFF);
    font->DrawText(400, 250, HGETEXT_CENTER, CDialogScreen::Text("PAUSE").c_str());
    font->SetColor(old);
}

}  // namespace TarnFramework

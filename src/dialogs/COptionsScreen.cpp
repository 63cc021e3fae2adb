/** @file COptionsScreen.cpp Live changes while the window is open, written on OK and undone on CANCEL. */
#include "dialogs/COptionsScreen.h"

#include "app/CGameApp.h"
#include "entities/CButtonEntityEx.h"

#include "Engine/AudioManager.h"
#include "Engine/CCheckBoxEntity.h"
#include "Engine/CEngine.h"
#include "Engine/EntityManager.h"
#include "Engine/CSliderEntity.h"

#include "ResourceManager.h"
#include "hgeFont.h"
#include "hgeQuadSprite.h"

#include <algorithm>
#include <vector>

namespace TarnFramework {

namespace {
// Window centre that every control and label is placed from.
constexpr float kCentreX = 400, kCentreY = 280;
// Settings section that the values are read from on opening and written to on OK.
constexpr const char* kSection = "SYSTEM";
// The language row: a name between two small arrows, right of its label.
constexpr float kLanguageY = kCentreY + 112;
// Both arrows are drawn at half size.
constexpr float kArrowScale = 0.5f;
// The arrows sit at x 432 and 588; the language name is centred between them at 510.
constexpr float kPrevArrowX = kCentreX + 32, kNextArrowX = kCentreX + 188, kLanguageNameX = kCentreX + 110;
}  // namespace

COptionsScreen::COptionsScreen() : CDialogScreen(kName, nullptr)
{
    // Without the engine's HGE object the fields keep their defaults and no controls are made;
    // OnPress then ignores every press.
    if (!engine || !engine->hge)
        return;
    HGE* hge = engine->hge;
    // A missing key gives the defaults: sound 1.0, music 0.8, windowed, and the system cursor
    // hidden.
    soundVolume = hge->Ini_GetFloat(kSection, "SoundVolume", 1.0f);
    musicVolume = hge->Ini_GetFloat(kSection, "MusicVolume", 0.8f);
    windowed = hge->Ini_GetInt(kSection, "Windowed", 1) != 0;
    sysCursor = hge->Ini_GetInt(kSection, "SysCursor", 0) != 0;
    if (CGameApp* app = CGameApp::Get())
        language = app->CurrentLanguage();
    // The window may have been switched by the desktop behind the file's back: the truth wins.
    const bool actual = hge->System_GetState(HGE_WINDOWED);
    // The corrected value is written to the file at once, whether or not the player later presses
    // OK.
    if (actual != windowed) {
        windowed = actual;
        hge->Ini_SetInt(kSection, "Windowed", windowed ? 1 : 0);
    }
    // Without an entity manager the values are still read, but no controls exist; OK then saves
    // the volumes read on opening.
    if (!engine->entities)
        return;
    AddSprite("WindowCaption", kCentreX, kCentreY, -1);
    // Each bar sits a little under its label, clear of the letters.
    soundSlider = AddSlider("SL1", kCentreX, kCentreY - 86, soundVolume);
    musicSlider = AddSlider("SL2", kCentreX, kCentreY - 16, musicVolume);
    cursorBox = AddCheckBox("CBC", kCentreX - 130, kCentreY + 35, sysCursor);
    // This box is inverted: it is ticked when the window is not windowed.
    fullScreenBox = AddCheckBox("CBW", kCentreX - 130, kCentreY + 80, !windowed);
    // The arrows have no shortcut key and a blank label.
    prevLanguage = AddButton("PREVLANG", "ButtonArrow", kPrevArrowX, kLanguageY, 0, " ");
    nextLanguage = AddButton("NEXTLANG", "ButtonArrow", kNextArrowX, kLanguageY, 0, " ");
    for (CButtonEntityEx* arrow : {prevLanguage.Get(), nextLanguage.Get()})
        if (arrow)
            arrow->SetScale(kArrowScale);
    // The previous arrow uses the arrow's sprites mirrored left to right, so it points the other
    // way.
    if (prevLanguage)
        for (hgeQuadSprite* s : {prevLanguage->normalSprite, prevLanguage->hoverSprite, prevLanguage->pressedSprite})
            if (s)
                s->SetFlip(true, false);
    // OK answers Enter and CANCEL answers Escape.
    AddButton("OK", "ButtonOk", kCentreX - 90, kCentreY + 155, kEnterKey);
    AddButton("CANCEL", "ButtonCancel", kCentreX + 90, kCentreY + 155, kEscapeKey);
}

Brannok::CSliderEntity* COptionsScreen::AddSlider(const std::string& sliderName, float px, float py, float value)
{
    // The slider is named and reports to this screen, so a drag reaches OnSliderChanged with "SL1"
    // or "SL2".
    auto* slider = &engine->entities->Create<Brannok::CSliderEntity>(sliderName, this);
    slider->SetParent(this);
    slider->SetDepth(1);
    slider->SetPosition(px, py);
    // A bar of 300 by 24 is used when the "SliderBar" sprite is missing.
    float w = 300, h = 24;
    if (hgeQuadSprite* bar = engine->resources ? engine->resources->GetSprite("SliderBar") : nullptr) {
        w = bar->GetWidth();
        h = bar->GetHeight();
    }
    slider->SetRect(w, h);
    slider->SetBarSprite("SliderBar");
    slider->SetCursorSprite("Slider");
    // The knob needs a rectangle of its own to be taken and dragged.
    float knobW = h, knobH = h;
    if (hgeQuadSprite* knob = engine->resources ? engine->resources->GetSprite("Slider") : nullptr) {
        knobW = knob->GetWidth();
        knobH = knob->GetHeight();
    }
    slider->SetCursorSize(knobW, knobH);
    slider->SetValue(value);
    return slider;
}

Brannok::CCheckBoxEntity* COptionsScreen::AddCheckBox(const std::string& boxName, float px, float py, bool checked)
{
    // The box reports to this screen, so a click reaches OnCheckChanged with its name.
    auto* box = &engine->entities->Create<Brannok::CCheckBoxEntity>(boxName, this);
    box->SetParent(this);
    box->SetDepth(1);
    box->SetPosition(px, py);
    if (hgeQuadSprite* picture = engine->resources ? engine->resources->GetSprite("CheckBox") : nullptr) {
        float u = 0, v = 0, w = 0, h = 0;
        // The box takes the texture rectangle of the "CheckBox" sprite, shows it from
        // "TexButtons", and uses its size as the clickable area; without the sprite it gets a 40
        // by 40 area.
        picture->GetTextureRect(&u, &v, &w, &h);
        box->SetSprites("TexButtons", u, v, w, h);
        box->SetRect(w, h);
    } else {
        box->SetRect(40, 40);
    }
    box->checked = checked ? 1 : 0;
    return box;
}

void COptionsScreen::Update(float dt)
{
    CDialogScreen::Update(dt);
    // A switch the application refused leaves the box showing what the window really is.
    if (fullScreenBox && engine && engine->hge && !closing) {
        // full is 1 when the window is not windowed, which matches the box's inverted meaning.
        const unsigned char full = engine->hge->System_GetState(HGE_WINDOWED) ? 0 : 1;
        // While the mouse is held on the box, it is left alone so a click in progress is not
        // undone.
        if (fullScreenBox->checked != full && !fullScreenBox->leftDown)
            fullScreenBox->checked = full;
    }
}

void COptionsScreen::Render()
{
    DrawLabel("Main", Text("OPTIONS"), kCentreX + 8, kCentreY - 185, HGETEXT_CENTER, 0.95f);
    DrawLabel("Main", Text("SOUNDVOLUME"), kCentreX, kCentreY - 133, HGETEXT_CENTER);
    DrawLabel("Main", Text("MUSICVOLUME"), kCentreX, kCentreY - 63, HGETEXT_CENTER);
    DrawLabel("Main", Text("SYSCURSOR"), kCentreX - 100, kCentreY + 20, HGETEXT_LEFT);
    DrawLabel("Main", Text("FULLSCREEN"), kCentreX - 100, kCentreY + 65, HGETEXT_LEFT);
    DrawLabel("Main", Text("LANGUAGE"), kCentreX - 100, kLanguageY - 12, HGETEXT_LEFT);
    // The language's own name is drawn tinted between the arrows; it comes from the current text
    // table, so it changes as soon as StepLanguage switches.
    DrawLabel("Main", Text("LANGUAGE_NAME"), kLanguageNameX, kLanguageY - 12, HGETEXT_CENTER, 0.9f, 0xFFFFFF9B);
}

// Volumes are heard live as the slider moves; OK writes them to the file and CANCEL puts back the
// values read on opening.
void COptionsScreen::OnSliderChanged(const std::string& slider, float value)
{
    if (!engine || !engine->audio)
        return;
    if (slider == "SL1")
        engine->audio->SetSoundVolume(value);
    else if (slider == "SL2")
        engine->audio->SetMusicVolume(value);
}

void COptionsScreen::OnCheckChanged(const std::string& box, bool checked)
{
    // "CBW" is ticked for full screen, so the wanted window mode is the opposite of the tick.
    if (box == "CBC")
        ApplyCursor(checked);
    else if (box == "CBW")
        ApplyWindowMode(!checked);
}

void COptionsScreen::ApplyCursor(bool system)
{
    // Hiding the mouse is the opposite of showing the system cursor.
    if (engine && engine->hge)
        engine->hge->System_SetState(HGE_HIDEMOUSE, !system);
}

void COptionsScreen::ApplyWindowMode(bool wantWindowed)
{
    // The application's own switch is preferred; HGE's state is set directly only when there is no
    // application object.
    if (CGameApp* app = CGameApp::Get())
        app->SetFullscreen(!wantWindowed);
    else if (engine && engine->hge)
        engine->hge->System_SetState(HGE_WINDOWED, wantWindowed);
}

void COptionsScreen::StepLanguage(int step)
{
    CGameApp* app = CGameApp::Get();
    if (!app)
        return;
    const std::vector<int> languages = app->Languages();
    const int count = static_cast<int>(languages.size());
    // With fewer than two languages there is nothing to step to.
    if (count < 2)
        return;
    const auto here = std::find(languages.begin(), languages.end(), app->CurrentLanguage());
    // A current language missing from the list counts as position 0.
    int at = here == languages.end() ? 0 : static_cast<int>(here - languages.begin());
    // At most count - 1 other languages are tried, so the loop never lands on the current one
    // again; if none loads, the language stays as it was. With 3 languages at position 0 and step
    // -1: ((0 - 1) % 3 + 3) % 3 = 2, then 1.
    for (int tried = 1; tried < count; ++tried) {
        at = ((at + step) % count + count) % count;
        if (app->SetLanguage(languages[at]))
            return;
    }
}

void COptionsScreen::OnPress(const std::string& button)
{
    if (!Accepting() || !engine || !engine->hge)
        return;
    HGE* hge = engine->hge;
    if (button == "PREVLANG" || button == "NEXTLANG") {
        PlayPress();
        StepLanguage(button == "NEXTLANG" ? 1 : -1);
    } else if (button == "OK") {
        PlayPress();
        // If a slider is gone, the value read on opening is saved instead.
        const float sound = soundSlider ? soundSlider->value : soundVolume;
        const float music = musicSlider ? musicSlider->value : musicVolume;
        hge->Ini_SetFloat(kSection, "SoundVolume", sound);
        hge->Ini_SetFloat(kSection, "MusicVolume", music);
        // The window mode is saved from the real state, not from the box.
        hge->Ini_SetInt(kSection, "Windowed", hge->System_GetState(HGE_WINDOWED) ? 1 : 0);
        hge->Ini_SetInt(kSection, "SysCursor", cursorBox && cursorBox->checked ? 1 : 0);
        if (CGameApp* app = CGameApp::Get())
            hge->Ini_SetInt(kSection, "Language", app->CurrentLanguage());
        CloseDialog();
    } else if (button == "CANCEL") {
        PlayPress();
        if (engine->audio) {
            engine->audio->SetSoundVolume(soundVolume);
            engine->audio->SetMusicVolume(musicVolume);
        }
        // CANCEL undoes every live change with the values read on opening.
        ApplyWindowMode(windowed);
        ApplyCursor(sysCursor);
        // The language is set back only if it has changed.
        if (CGameApp* app = CGameApp::Get(); app && app->CurrentLanguage() != language)
            app->SetLanguage(language);
        CloseDialog();
    }
}

}  // namespace TarnFramework

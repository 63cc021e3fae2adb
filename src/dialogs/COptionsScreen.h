/** @file COptionsScreen.h The options window: two volumes heard at once, full screen, the system cursor and the language. */
#pragma once

#include "dialogs/CDialogScreen.h"

#include "Engine/CCheckBoxListener.h"
#include "Engine/CSliderListener.h"

namespace Brannok {
class CCheckBoxEntity;
class CSliderEntity;
}  // namespace Brannok

namespace TarnFramework {

class COptionsScreen : public CDialogScreen, public Brannok::CSliderListener, public Brannok::CCheckBoxListener {
public:
    static constexpr const char* kName = "OptionsScreen";

    COptionsScreen();

    void Update(float dt) override;
    void Render() override;
    void OnPress(const std::string& button) override;
    void OnSliderChanged(const std::string& slider, float value) override;
    void OnCheckChanged(const std::string& box, bool checked) override;

    // As read on opening; CANCEL puts them back.
    float soundVolume = 1.0f;
    float musicVolume = 0.8f;
    bool windowed = true;
    bool sysCursor = false;
    int language = 0;

    Brannok::Handle<Brannok::CSliderEntity> soundSlider;
    Brannok::Handle<Brannok::CSliderEntity> musicSlider;
    Brannok::Handle<Brannok::CCheckBoxEntity> fullScreenBox;
    Brannok::Handle<Brannok::CCheckBoxEntity> cursorBox;
    Brannok::Handle<CButtonEntityEx> prevLanguage;
    Brannok::Handle<CButtonEntityEx> nextLanguage;

private:
    Brannok::CSliderEntity* AddSlider(const std::string& sliderName, float px, float py, float value);
    Brannok::CCheckBoxEntity* AddCheckBox(const std::string& boxName, float px, float py, bool checked);
    void ApplyWindowMode(bool wantWindowed);
    void ApplyCursor(bool system);
    // Steps through the settings' languages, skipping any whose table cannot be read.
    void StepLanguage(int step);
};

}  // namespace TarnFramework

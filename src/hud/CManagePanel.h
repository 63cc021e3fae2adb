/** @file CManagePanel.h The HUD's bottom bar: the menu button, lives, and the minigame's SKIP and HELP buttons. */
#pragma once

#include "Engine/CEntity.h"
#include "Engine/EntityHandle.h"

#include <string>

namespace Brannok {
class CAnimationEffector;
class CButtonListener;
}

namespace TarnFramework {

class CButtonWithCanvas;
class CSkipButton;

class CManagePanel : public Brannok::CEntity {
public:
    static constexpr const char* kMenuCanvas = "MenuCanvas";
    static constexpr const char* kHintHideCanvas = "HintHideCanvas";
    static constexpr const char* kPlaySkipCanvas = "PlaySkipCanvas";
    static constexpr float kVerticalOffset = 37;
    static constexpr float kSkipNeeded = 120;
    static constexpr float kMinigameLayer = 4.0f;

    // Mode 0 is the local map's (HIDE and PLAY), mode 1 a level's (lives).
    CManagePanel(int panelMode, Brannok::CButtonListener* buttonListener);

    void Render() override;
    void OnAdded() override;

    // Minigame levels trade the hint for SKIP and HELP.
    void SetMinigame(bool on);
    // Slides both canvases out of view (or back); ignored while a slide runs.
    void SlideCanvases(bool down);
    // Lives are drawn while a level runs and is not finished, unless the bar lies over the field.
    void SetShowLives(bool show) { showLives = show && !overField; }
    // A field with a panel of its own along the bottom (the hidden-object list) would cover the bar:
    // the bar is drawn over it, the menu button alone in the panel's left corner, and the right corner
    // is left to the field.
    void SetOverField(float fieldLayer);
    bool IsShowingLives() const { return showLives; }

    Brannok::CButtonListener* listener;
    int mode;
    Brannok::Handle<CButtonWithCanvas> menuButton;
    Brannok::Handle<CButtonWithCanvas> hideButton;
    Brannok::Handle<CButtonWithCanvas> playButton;
    Brannok::Handle<CButtonWithCanvas> helpButton;
    Brannok::Handle<CSkipButton> skipButton;
    Brannok::Handle<Brannok::CAnimationEffector> leftSlide;
    Brannok::Handle<Brannok::CAnimationEffector> rightSlide;

private:
    CButtonWithCanvas* AddButton(const std::string& buttonName, const std::string& canvas, const std::string& sprite,
                                 float buttonX, float buttonScale);
    float CanvasWidth(const char* sprite) const;
    float CanvasHeight(const char* sprite) const;

    void ApplyOverField();

    bool showLives = false;
    bool built = false;
    bool overField = false;
    float restingLayer = 0;  // the layer outside minigames
};

}  // namespace TarnFramework

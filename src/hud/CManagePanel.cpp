/** @file CManagePanel.cpp Placing the bottom buttons, switching them for minigames, and drawing the lives. */
#include "hud/CManagePanel.h"

#include "entities/CButtonEntityEx.h"
#include "hud/CButtonWithCanvas.h"
#include "hud/CSkipButton.h"
#include "manager/CGameManager.h"
#include "play/PlayHelpers.h"

#include "Engine/CEngine.h"
#include "Engine/CSpriteEntity.h"
#include "Engine/Effectors/CAnimationEffector.h"
#include "Engine/RenderColour.h"

#include "ResourceManager.h"
#include "hgeFont.h"
#include "hgeQuadSprite.h"

namespace TarnFramework {

namespace {

// Gap between the bottom of the bar's canvas and the bottom of the screen.
constexpr float kBottomMargin = 25;
constexpr float kSlideTime = 1.0f;

// Returns null when there is no engine or resource manager, so every caller must handle a missing
// picture.
hgeQuadSprite* Sprite(const char* name)
{
    Brannok::CEngine* current = Brannok::CEngine::GetInstance();
    return current && current->resources ? current->resources->GetSprite(name) : nullptr;
}

}  // namespace

CManagePanel::CManagePanel(int panelMode, Brannok::CButtonListener* buttonListener)
    : listener(buttonListener), mode(panelMode)
{
    name = "ManagePanel";
}

// Falls back to 100 when the sprite is missing, so the layout still gets a size.
float CManagePanel::CanvasWidth(const char* sprite) const
{
    hgeQuadSprite* picture = Sprite(sprite);
    return picture ? picture->GetWidth() : 100.0f;
}

float CManagePanel::CanvasHeight(const char* sprite) const
{
    hgeQuadSprite* picture = Sprite(sprite);
    return picture ? picture->GetHeight() : 100.0f;
}

// Parents and positions the wrapper before calling Build, which needs both; returns null when
// Adopt refuses the entity.
CButtonWithCanvas* CManagePanel::AddButton(const std::string& buttonName, const std::string& canvas,
                                           const std::string& sprite, float buttonX, float buttonScale)
{
    auto* made = PlayHelpers::Adopt(new CButtonWithCanvas(buttonName, canvas));
    if (!made)
        return nullptr;
    made->SetParent(this);
    made->SetPosition(buttonX, 0);
    made->Build(buttonName, sprite, listener, buttonScale);
    return made;
}

// The built flag makes the layout run only once, even if the panel is added again.
void CManagePanel::OnAdded()
{
    CEntity::OnAdded();
    if (built)
        return;
    built = true;
    const float width = PlayHelpers::ScreenWidth();
    // Places the bar's middle half a canvas height above the screen bottom, then moves it by the
    // offset and the margin. For example, a 600-pixel screen and a 100-pixel canvas give 600 - 50
    // + 37 - 25 = 562.
    SetPosition(0, PlayHelpers::ScreenHeight() - CanvasHeight(kMenuCanvas) / 2 + kVerticalOffset - kBottomMargin);
    // The menu button sits at the left edge: its x is half its canvas width.
    menuButton = AddButton("MENU", kMenuCanvas, "ButtonSphere", CanvasWidth(kMenuCanvas) / 2, 1.0f);
    if (mode == 0) {
        // PLAY sits flush with the right edge, and HIDE sits just left of it, the two canvases'
        // half widths apart. For example, width 800, a 100-pixel play canvas and an 80-pixel hint
        // canvas give playX = 750 and a HIDE x of 750 - 50 - 40 = 660.
        const float playX = width - CanvasWidth(kPlaySkipCanvas) / 2;
        hideButton = AddButton("HIDE", kHintHideCanvas, "ButtonHideBubble",
                               playX - CanvasWidth(kPlaySkipCanvas) / 2 - CanvasWidth(kHintHideCanvas) / 2, 1.0f);
        playButton = AddButton("PLAY", kPlaySkipCanvas, "ButtonSphere", playX, 0.8f);
    }
    // Called here and also in SetOverField, so the menu canvas is hidden whichever of the two runs
    // first.
    ApplyOverField();
}

void CManagePanel::SetOverField(float fieldLayer)
{
    overField = true;
    showLives = false;
    // The resting layer is one above the field. While a skip button exists the layer stays at
    // kMinigameLayer, and restingLayer is applied when the minigame ends.
    restingLayer = fieldLayer + 1.0f;
    if (!skipButton)
        SetLayer(restingLayer);
    ApplyOverField();
}

void CManagePanel::ApplyOverField()
{
    if (overField && menuButton && menuButton->canvasEntity)
        menuButton->canvasEntity->SetVisible(false);
}

void CManagePanel::SetMinigame(bool on)
{
    const float width = PlayHelpers::ScreenWidth();
    const float skipX = width - CanvasWidth(kPlaySkipCanvas) / 2;
    // Only the first switch on builds SKIP and HELP; a repeated call with on set changes nothing.
    if (on && !skipButton) {
        skipButton = PlayHelpers::Adopt(new CSkipButton(listener));
        if (skipButton) {
            skipButton->needed = kSkipNeeded;
            skipButton->SetParent(this);
            skipButton->SetPosition(skipX, 0);
        }
        // HELP takes the slot left of SKIP, using the same arithmetic that puts HIDE beside PLAY.
        helpButton = AddButton("HELP", kHintHideCanvas, "ButtonHelpBubble",
                               skipX - CanvasWidth(kPlaySkipCanvas) / 2 - CanvasWidth(kHintHideCanvas) / 2, 1.0f);
        showLives = false;
        // The minigame's field takes the whole screen at its layer: the bar must stay in front of it.
        SetLayer(kMinigameLayer);
    } else if (!on) {
        SetLayer(restingLayer);
        // Kills whichever of the two buttons exists, then clears both handles so the next
        // SetMinigame(true) builds fresh ones.
        for (Brannok::CEntity* gone : {static_cast<Brannok::CEntity*>(skipButton.Get()),
                                       static_cast<Brannok::CEntity*>(helpButton.Get())}) {
            if (gone)
                gone->Kill();
        }
        skipButton = nullptr;
        helpButton = nullptr;
    }
}

void CManagePanel::SlideCanvases(bool down)
{
    // A slide counts as running only while its effector is alive and not paused.
    auto running = [](const Brannok::Handle<Brannok::CAnimationEffector>& slide) {
        const Brannok::CAnimationEffector* live = slide.GetLive();
        return live && !live->paused;
    };
    if (running(leftSlide) || running(rightSlide))
        return;
    // Finished slides are killed before new ones take over their handles.
    for (Brannok::CAnimationEffector* old : {leftSlide.Get(), rightSlide.Get()}) {
        if (old)
            old->Kill();
    }
    auto slide = [&](CButtonWithCanvas* target, const char* canvas) -> Brannok::CAnimationEffector* {
        if (!target)
            return nullptr;
        const float height = CanvasHeight(canvas);
        auto* effector = new Brannok::CAnimationEffector();
        effector->SetParent(target);
        effector->AddKey(Brannok::CAnimationEffector::kTrackY, 0, target->y);
        // Moves the button by its canvas height over kSlideTime seconds, starting from its current
        // y: down adds the height, up subtracts it.
        effector->AddKey(Brannok::CAnimationEffector::kTrackY, kSlideTime, target->y + (down ? height : -height));
        effector->Start();
        // Returns null when Adopt fails, so the handle stays empty and does not block later
        // slides.
        return PlayHelpers::Adopt(effector) ? effector : nullptr;
    };
    leftSlide = slide(menuButton.Get(), kMenuCanvas);
    rightSlide = slide(playButton.Get(), kPlaySkipCanvas);
}

void CManagePanel::Render()
{
    if (mode != 1 || !showLives)
        return;
    Brannok::CEngine* current = Brannok::CEngine::GetInstance();
    if (!current || !current->resources)
        return;
    const DWORD colour = Brannok::WhiteAt(GetAbsAlpha());
    // Lives are drawn where PLAY sits in mode 0: at the right edge, half a play canvas in.
    const float cx = GetAbsX() + PlayHelpers::ScreenWidth() - CanvasWidth(kPlaySkipCanvas) / 2;
    const float cy = GetAbsY();
    // Drawn in order: the life fill, then the canvas, then the heart, each offset from the centre,
    // so later pictures cover earlier ones.
    for (auto [sprite, dx, dy] : {std::tuple{"LifeFilled", 5.0f, 2.0f}, std::tuple{kPlaySkipCanvas, 0.0f, 0.0f},
                                  std::tuple{"Heart", 7.0f, 5.0f}}) {
        if (hgeQuadSprite* picture = Sprite(sprite)) {
            picture->SetColour(colour);
            picture->Draw(cx + dx, cy + dy);
            picture->SetColour(0xFFFFFFFF);
        }
    }
    if (hgeFont* font = current->resources->GetFont("Main")) {
        const DWORD saved = font->GetColor();
        font->SetColor(colour);
        // The count is centred on the heart's offset (7, 5), raised by 8 pixels and by half the
        // font height.
        font->DrawText(cx + 7, cy + 5 - 8 - font->GetHeight() / 2, HGETEXT_CENTER,
                       std::to_string(GetGameManager().GetTempData().lives).c_str());
        font->SetColor(saved);
    }
}

}  // namespace TarnFramework

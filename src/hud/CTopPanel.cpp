/** @file CTopPanel.cpp Building the top bar, keeping its counters in step with the temp data, and drawing its texts. */
#include "hud/CTopPanel.h"

#include "effectors/CMortalEffector.h"
#include "hud/CHoverGUIEntity.h"
#include "manager/CGameManager.h"
#include "play/PlayHelpers.h"

#include "Engine/CEngine.h"
#include "Engine/CSpriteEntity.h"
#include "Engine/CTextEntity.h"
#include "Engine/Effectors/CAnimationEffector.h"
#include "Engine/EntityManager.h"
#include "Engine/RenderColour.h"

#include "ResourceManager.h"
#include "hgeFont.h"
#include "hgeQuadSprite.h"

#include <algorithm>
#include <vector>

namespace TarnFramework {

namespace {

// Every live panel is registered by the constructor and removed by the destructor, so RefreshAll
// can reach panels it holds no pointer to. The function-local static is built on first use.
std::vector<CTopPanel*>& Panels()
{
    static std::vector<CTopPanel*> panels;
    return panels;
}

// The three tables share one index: 0 is the coin, 1 the coral, 2 the jewel. This is the same
// order as the values RefreshCounters reads from the temp data.
constexpr const char* kZoneNames[] = {"HoverCoin", "HoverCoral", "HoverJewel"};
constexpr const char* kZoneTexts[] = {"COIN", "CORAL", "JEWEL"};
// Hover zone i sits at x = 140 + 100 * i, so at 140, 240 and 340 relative to the panel.
constexpr float kZoneX = 140, kZoneStep = 100, kZoneY = -5, kZoneWidth = 90, kZoneHeight = 30;
constexpr float kCounterX[] = {124, 223, 316};
constexpr float kCounterY = 2;
constexpr float kTooltipDX = 20, kTooltipDY = 27;
constexpr float kScoreLabelScale = 0.5f, kScoreLabelShift = 25, kScoreDigitsDrop = 10;
constexpr float kPulseScale = 1.1f, kPulseTime = 0.2f, kPulseEnd = 0.4f;

struct Icon {
    const char* sprite;
    float x, y;
};
// Render adds these offsets to the panel's top-left corner, not to its centre.
constexpr Icon kIcons[] = {{"Coin", 509, 16}, {"Coral", 611, 16}, {"Jewel", 706, 16}};
// The title's room between the score's box and the coin counter's, centred on the panel's x0 + 380.
constexpr float kTitleRoom = 150;

// Null when the engine or its resources are missing; DrawCentred then draws nothing.
hgeFont* Font(Brannok::CEngine* engine, const char* name)
{
    return engine && engine->resources ? engine->resources->GetFont(name) : nullptr;
}

// Fonts are shared through the resource manager, so colour and tracking are put back after
// drawing. A null font or an empty text returns before anything is changed.
void DrawCentred(hgeFont* font, float x, float y, const std::string& text, DWORD colour, float tracking = 0)
{
    if (!font || text.empty())
        return;
    const DWORD savedColour = font->GetColor();
    const float savedTracking = font->GetTracking();
    font->SetColor(colour);
    font->SetTracking(tracking);
    font->DrawText(x, y, HGETEXT_CENTER, text.c_str());
    font->SetColor(savedColour);
    font->SetTracking(savedTracking);
}

}  // namespace

CTopPanel::CTopPanel()
{
    name = "TopPanel";
    Panels().push_back(this);
}

// std::erase removes every entry equal to this, so RefreshAll never reaches a destroyed panel.
CTopPanel::~CTopPanel() { std::erase(Panels(), this); }

// Only sets the flag; each panel compares its counters with the temp data in its own next Update.
void CTopPanel::RefreshAll()
{
    for (CTopPanel* panel : Panels())
        panel->refreshNeeded = true;
}

void CTopPanel::OnAdded()
{
    CEntity::OnAdded();
    // Without this guard, a second OnAdded would create a second set of sprites, zones, counters
    // and tooltip.
    if (built)
        return;
    built = true;
    Brannok::CEngine* engine = Brannok::CEngine::GetInstance();
    hgeQuadSprite* panel = engine && engine->resources ? engine->resources->GetSprite(kPanelSprite) : nullptr;
    if (panel) {
        // Without the sprite, the defaults of 800 by 60 stay.
        width = panel->GetWidth();
        height = panel->GetHeight();
    }
    // Hidden above the screen with its bottom edge just out of view, then slid in.
    SetPosition(PlayHelpers::ScreenWidth() / 2, -1 - height / 2);
    // The panel art and its transparent overlay, each a child at its own depth.
    for (auto [spriteName, spriteDepth] : {std::pair{kPanelSprite, -0.1f}, std::pair{kOverlaySprite, -5.0f}}) {
        auto* sprite = new Brannok::CSpriteEntity();
        if (engine && engine->resources)
            sprite->SetSprite(engine->resources->GetSprite(spriteName));
        sprite->name = spriteName;
        sprite->SetParent(this);
        sprite->SetDepth(spriteDepth);
        PlayHelpers::AdoptEntity(sprite);
    }
    Brannok::EntityManager* manager = GetManager();
    // Without a manager no zones or counters are made; the handles stay empty and later code
    // checks them before use.
    for (int i = 0; i < 3 && manager; ++i) {
        // OnEnter matches the zone name it receives against these same names.
        auto& zone = manager->Create<CHoverGUIEntity>(kZoneNames[i], this, kZoneWidth, kZoneHeight);
        zone.SetParent(this);
        zone.SetPosition(kZoneX + kZoneStep * static_cast<float>(i), kZoneY);
        zones[static_cast<size_t>(i)] = &zone;

        auto& counter = manager->Create<Brannok::CTextEntity>();
        counter.name = std::string("Counter") + kZoneTexts[i];
        // Starting empty marks the first fill in RefreshCounters, which sets the number without a
        // pulse.
        counter.SetText("DigitsFont", "", false);
        counter.SetParent(this);
        counter.SetPosition(kCounterX[i], kCounterY);
        counter.SetDepth(1);
        counters[static_cast<size_t>(i)] = &counter;
    }
    if (manager) {
        auto& hint = manager->Create<Brannok::CTextEntity>();
        hint.name = "Tooltip";
        hint.SetText("Main", "", false);
        hint.SetParent(this);
        hint.SetDepth(100);
        // Stays hidden until the pointer enters one of the zones.
        hint.SetVisible(false);
        tooltip = &hint;
    }
    Slide();
}

// Animates y from the off-screen start to height / 2, which puts the top edge at 0: with a height
// of 60, from -31 to 30 over kSlideTime. The CMortalEffector child, with a lifetime just past the
// slide, is made only when the slide was adopted.
void CTopPanel::Slide()
{
    auto* slide = new Brannok::CAnimationEffector();
    slide->SetParent(this);
    slide->AddKey(Brannok::CAnimationEffector::kTrackY, 0, y);
    slide->AddKey(Brannok::CAnimationEffector::kTrackY, kSlideTime, height / 2);
    slide->Start();
    if (PlayHelpers::AdoptEntity(slide)) {
        auto* end = new CMortalEffector(kSlideTime + 0.01f);
        end->SetParent(slide);
        PlayHelpers::AdoptEntity(end);
    }
}

void CTopPanel::SetCaption(const std::string& newTitle, const std::string& newSubtitle)
{
    title = newTitle;
    subtitle = newSubtitle;
}

// An index outside 0..2 or a missing counter gives a static empty string, so the returned
// reference stays valid after the call.
const std::string& CTopPanel::GetCounterText(int index) const
{
    static const std::string none;
    const Brannok::CTextEntity* counter = index >= 0 && index < 3 ? counters[static_cast<size_t>(index)].Get() : nullptr;
    return counter ? counter->text : none;
}

void CTopPanel::RefreshCounters()
{
    // The temp data: during a level only it changes.
    const STempData& temp = GetGameManager().GetTempData();
    const int values[] = {temp.coins, temp.corals, temp.jewels};
    for (int i = 0; i < 3; ++i) {
        Brannok::CTextEntity* counter = counters[static_cast<size_t>(i)].Get();
        const std::string shown = std::to_string(values[i]);
        // An unchanged number makes no pulse, so frequent refresh requests cost nothing visible.
        if (!counter || counter->text == shown)
            continue;
        const bool first = counter->text.empty();
        counter->text = shown;
        if (first)
            continue;
        auto* pulse = new Brannok::CAnimationEffector();
        pulse->SetParent(counter);
        // Starting from the counter's current scale lets a pulse that interrupts another continue
        // without a jump. The scale grows to 1.1 by 0.2 s and settles at 1 by 0.4 s.
        const float from = std::max(counter->scaleX, counter->scaleY);
        pulse->AddKey(Brannok::CAnimationEffector::kTrackScale, 0, from);
        pulse->AddKey(Brannok::CAnimationEffector::kTrackScale, kPulseTime, kPulseScale);
        pulse->AddKey(Brannok::CAnimationEffector::kTrackScale, kPulseEnd, 1.0f);
        pulse->Start();
        if (PlayHelpers::AdoptEntity(pulse)) {
            auto* end = new CMortalEffector(kPulseEnd);
            end->SetParent(pulse);
            PlayHelpers::AdoptEntity(end);
        }
    }
    refreshNeeded = false;
}

void CTopPanel::Update(float dt)
{
    CEntity::Update(dt);
    if (refreshNeeded)
        RefreshCounters();
    if (tooltip && engine)
        tooltip->SetPosition(engine->mouseX + kTooltipDX - GetAbsX(), engine->mouseY + kTooltipDY - GetAbsY());
}

void CTopPanel::OnEnter(const std::string& zone)
{
    // Only a zone whose name is one of the three shows the tooltip, with that zone's looked-up
    // text.
    for (int i = 0; i < 3; ++i) {
        if (zone == kZoneNames[i] && tooltip) {
            tooltip->text = PlayHelpers::Text(kZoneTexts[i]);
            tooltip->SetVisible(true);
        }
    }
}

void CTopPanel::OnLeave(const std::string&)
{
    // Leaving any zone hides the tooltip, whichever zone it was.
    if (tooltip)
        tooltip->SetVisible(false);
}

void CTopPanel::Render()
{
    Brannok::CEngine* current = Brannok::CEngine::GetInstance();
    if (!current || !current->resources)
        return;
    // Everything below is placed from the panel's top-left corner and tinted with the panel's
    // absolute alpha, so the texts fade together with the panel.
    const float x0 = GetAbsX() - width / 2, y0 = GetAbsY() - height / 2;
    const DWORD colour = Brannok::WhiteAt(GetAbsAlpha());
    hgeFont* small = Font(current, "LevelScoreFont");
    hgeFont* digits = Font(current, "DigitsFont");
    // The label is drawn small above the digits: at full size the two would overlap.
    if (small) {
        const float saved = small->GetScale();
        small->SetScale(kScoreLabelScale);
        // 190 + 25 puts the label's centre at x0 + 215, the same centre as the digits, which sit
        // 10 below y0 + 8.
        DrawCentred(small, x0 + 190 + kScoreLabelShift, y0 + 4, PlayHelpers::Text("SCORE"), colour);
        small->SetScale(saved);
    }
    DrawCentred(digits, x0 + 215, y0 + 8 + kScoreDigitsDrop, std::to_string(GetGameManager().GetTempData().score),
                colour);
    for (const Icon& icon : kIcons) {
        if (hgeQuadSprite* sprite = current->resources->GetSprite(icon.sprite)) {
            // The sprite is shared, so its colour is set back to opaque white after drawing.
            sprite->SetColour(colour);
            sprite->Draw(x0 + icon.x, y0 + icon.y);
            sprite->SetColour(0xFFFFFFFF);
        }
    }
    hgeFont* big = Font(current, "HOFont");
    if (subtitle.empty()) {
        // A long name (a local map's) is drawn smaller, about the same middle, rather than over the coins.
        const float width = big ? big->MeasureWidth(title.c_str(), false) : 0;
        // Only a title wider than 150 shrinks: a measured width of 300 gives a fit of 0.5.
        const float fit = width > kTitleRoom ? kTitleRoom / width : 1.0f;
        const float saved = big ? big->GetScale() : 1.0f;
        if (big)
            big->SetScale(saved * fit);
        // The drop keeps the shrunken line's middle where a full-size line's middle would be. With
        // a font height of 40, a saved scale of 1 and a fit of 0.5, the drop is 40 * 1 * 0.5 / 2 =
        // 10.
        DrawCentred(big, x0 + 380, y0 + 10 + (big ? big->GetHeight() * saved * (1 - fit) / 2 : 0), title, colour);
        if (big)
            big->SetScale(saved);
    } else {
        // As small as the score's label, or the goal would run over the title and the counters.
        if (small) {
            const float saved = small->GetScale();
            small->SetScale(kScoreLabelScale);
            DrawCentred(small, x0 + 380, y0 + 5, subtitle, colour);
            small->SetScale(saved);
        }
        // With a subtitle, the title moves down to y0 + 17 and is drawn with a tracking of -3, set
        // closer.
        DrawCentred(big, x0 + 380, y0 + 17, title, colour, -3);
    }
}

}  // namespace TarnFramework

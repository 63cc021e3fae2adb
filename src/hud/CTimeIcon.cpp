/** @file CTimeIcon.cpp Measuring the field's time into a bar, warning when it runs short, and drawing it. */
#include "hud/CTimeIcon.h"

#include "fields/CFieldScreen.h"
#include "play/PlayHelpers.h"

#include "Engine/CEngine.h"
#include "Engine/CSpriteEntity.h"
#include "Engine/Effectors/CAnimationEffector.h"
#include "Engine/RenderColour.h"

#include "ResourceManager.h"
#include "hgeFont.h"
#include "hgeQuadSprite.h"

#include <algorithm>

namespace TarnFramework {

namespace {
constexpr const char* kClockSprite = "GameClock";
constexpr const char* kScaleSprite = "ClockScale";
constexpr float kClockX = -60, kClockDepth = 5, kClockScale = 0.6f;
// Colour of the UNTIMED word, faded by the entity's alpha when drawn.
constexpr DWORD kUntimedColour = 0xFFFFFF96;
}  // namespace

CTimeIcon::CTimeIcon() { name = "TimeIcon"; }

// An existing clock handle means the parts are already built, so this runs only once. The bar size
// comes from the scale sprite when found, and otherwise keeps its prior values.
void CTimeIcon::OnAdded()
{
    CEntity::OnAdded();
    if (clock)
        return;
    Brannok::CEngine* current = Brannok::CEngine::GetInstance();
    ResourceManager* resources = current ? current->resources : nullptr;
    if (hgeQuadSprite* scale = resources ? resources->GetSprite(kScaleSprite) : nullptr) {
        fullWidth = scale->GetWidth();
        fullHeight = scale->GetHeight();
    }
    barWidth = fullWidth;
    auto* madeClock = new Brannok::CSpriteEntity();
    madeClock->name = kClockSprite;
    if (resources)
        madeClock->SetSprite(resources->GetSprite(kClockSprite));
    madeClock->SetParent(this);
    madeClock->SetPosition(kClockX, 0);
    madeClock->SetDepth(kClockDepth);
    madeClock->SetScale(kClockScale);
    clock = PlayHelpers::Adopt(madeClock);
    if (!clock)
        return;
    // The pulse loops the clock's scale from kClockScale up to 1 and back each second; it stays
    // paused until Update starts a warning.
    auto* madePulse = new Brannok::CAnimationEffector();
    madePulse->SetParent(madeClock);
    madePulse->AddKey(Brannok::CAnimationEffector::kTrackScale, 0, kClockScale);
    madePulse->AddKey(Brannok::CAnimationEffector::kTrackScale, 0.5f, 1.0f);
    madePulse->AddKey(Brannok::CAnimationEffector::kTrackScale, 1.0f, kClockScale);
    madePulse->mode = Brannok::kRunLoop;
    pulse = PlayHelpers::Adopt(madePulse);
    if (pulse)
        pulse->Pause();
}

CFieldScreen* CTimeIcon::GetField() const { return field.GetLive(); }

// Narrows linearly from full toward 1 as elapsed runs from 0 to limit, with the offset subtracted
// from elapsed, and clamps the result to the range 1 to full. The limit is raised to at least
// kMinLimit first, so a zero limit cannot divide by zero. For example, full 200, limit 100,
// elapsed 50 and offset 0 give 200 - 50 × 199 / 100 = 100.5.
float CTimeIcon::BarWidth(float full, float limit, float elapsed, float offset)
{
    limit = std::max(limit, kMinLimit);
    elapsed = std::clamp(elapsed, 0.0f, limit);
    const float width = full - (elapsed - offset) * (full - 1) / limit;
    return std::clamp(width, 1.0f, full);
}

bool CTimeIcon::ShowsUntimed() const
{
    // Against the clock the bar stays, frozen, while the field waits (title, messages, menu): the word
    // would tell a timed player that the level is untimed.
    return !GetField() || !IsTimedPlay();
}

void CTimeIcon::Update(float dt)
{
    CEntity::Update(dt);
    CFieldScreen* measured = GetField();
    // Idle when no field is measured or the field reports itself paused in either way.
    idle = !measured || measured->IsPausedInChain() || measured->paused;
    bool warn = false;
    if (measured) {
        barWidth = BarWidth(fullWidth, measured->GetTimeLimit(), measured->GetTimeUsed(), measured->GetBarOffset());
        // Never in relax mode: there the time does not run.
        warn = IsTimedPlay() && !idle && !measured->IsCountingBonus() && !measured->IsRefilling() &&
               barWidth < kWarnWidth && barWidth > 1;
    }
    if (warn) {
        // The pulse is started only on the first warning frame.
        if (!warning && pulse)
            pulse->Start();
        sinceWarning += dt;
        // The Blink sound plays once every kWarnInterval seconds of warning, and warnings counts
        // how many times it has played.
        if (sinceWarning > kWarnInterval) {
            sinceWarning = 0;
            ++warnings;
            PlayHelpers::PlaySound("Blink");
        }
    } else {
        // Leaving the warning pauses the pulse and resets the clock to its resting scale, since
        // the pause may stop it mid-swell.
        if (warning && pulse) {
            pulse->Pause();
            if (clock)
                clock->SetScale(kClockScale);
        }
        sinceWarning = 0;
    }
    warning = warn;
}

void CTimeIcon::Render()
{
    Brannok::CEngine* current = Brannok::CEngine::GetInstance();
    if (!current || !current->resources)
        return;
    const DWORD colour = Brannok::WhiteAt(GetAbsAlpha());
    // The word replaces the bar when there is no field or play is untimed.
    if (ShowsUntimed()) {
        hgeFont* font = current->resources->GetFont("HOFont");
        if (!font)
            return;
        const float scale = font->GetScale(), tracking = font->GetTracking();
        const DWORD saved = font->GetColor();
        font->SetScale(0.9f);
        font->SetTracking(-4);
        font->SetColor(Brannok::FadeColour(kUntimedColour, GetAbsAlpha()));
        font->DrawText(GetAbsX(), GetAbsY() - font->GetHeight() * 0.45f, HGETEXT_CENTER,
                       PlayHelpers::Text("UNTIMED").c_str());
        font->SetScale(scale);
        font->SetTracking(tracking);
        font->SetColor(saved);
        return;
    }
    hgeQuadSprite* scale = current->resources->GetSprite(kScaleSprite);
    if (!scale)
        return;
    float tx, ty, tw, th;
    scale->GetTextureRect(&tx, &ty, &tw, &th);
    hgeQuadSprite part(*scale);
    // Keeps only the leftmost barWidth of the texture, so the bar shrinks from the right.
    part.SetTextureRect(tx, ty, barWidth, th);
    part.SetHotSpot(0, fullHeight / 2);
    part.SetColour(colour);
    // With the hot spot at the left middle, drawing at x minus half the full width keeps the bar's
    // left edge fixed while it shrinks.
    part.Draw(GetAbsX() - fullWidth / 2, GetAbsY());
}

}  // namespace TarnFramework

/** @file CTitleEntity.cpp Laying the letters out centred on the title and keying each one's animation. */
#include "entities/CTitleEntity.h"

#include "entities/CLetterEntity.h"

#include "Engine/CEngine.h"
#include "Engine/EntityManager.h"
#include "Engine/Effectors/CAnimationEffector.h"

#include "ResourceManager.h"
#include "hgeFont.h"

namespace TarnFramework {

using Brannok::CAnimationEffector;

namespace {

// Seconds after a letter's delay at which its drop animation ends, as the shrink to scale 0
// finishes; Duration uses the same value.
constexpr float kDropEnd = 2.3f;
// Seconds after a letter's delay at which its pop animation ends, as its alpha reaches 0.
constexpr float kPopEnd = 1.5f;

// Alpha rises from 0 at time 0 to 1 at the letter's delay. Y starts at -180 and reaches 0 at delay
// + 0.4, then bounces to -15 and -8 with returns to 0 between. Scale holds kLetterScale until
// delay + 2.0 and shrinks to 0 by delay + kDropEnd.
void KeyDrop(CAnimationEffector& fx, float delay)
{
    fx.AddKey(CAnimationEffector::kTrackAlpha, 0, 0);
    fx.AddKey(CAnimationEffector::kTrackAlpha, delay, 1);
    fx.AddKey(CAnimationEffector::kTrackY, 0, -180);
    const float bounce[][2] = {{0.4f, 0}, {0.6f, -15}, {0.8f, 0}, {1.0f, -8}, {1.2f, 0}};
    for (const auto& key : bounce)
        fx.AddKey(CAnimationEffector::kTrackY, delay + key[0], key[1]);
    fx.AddKey(CAnimationEffector::kTrackScale, 0, CTitleEntity::kLetterScale);
    fx.AddKey(CAnimationEffector::kTrackScale, delay + 2.0f, CTitleEntity::kLetterScale);
    fx.AddKey(CAnimationEffector::kTrackScale, delay + kDropEnd, 0);
}

// Alpha fades in at the delay, holds until delay + 1.3 and is gone at delay + kPopEnd. Scale
// overshoots to 1.15 at delay + 0.1 and settles at kLetterScale at delay + 0.3.
void KeyPop(CAnimationEffector& fx, float delay)
{
    fx.AddKey(CAnimationEffector::kTrackAlpha, 0, 0);
    fx.AddKey(CAnimationEffector::kTrackAlpha, delay, 1);
    fx.AddKey(CAnimationEffector::kTrackAlpha, delay + 1.3f, 1);
    fx.AddKey(CAnimationEffector::kTrackAlpha, delay + kPopEnd, 0);
    // Each letter pops at its own moment rather than swelling from the start.
    fx.AddKey(CAnimationEffector::kTrackScale, 0, 0);
    fx.AddKey(CAnimationEffector::kTrackScale, delay, 0);
    fx.AddKey(CAnimationEffector::kTrackScale, delay + 0.1f, 1.15f);
    fx.AddKey(CAnimationEffector::kTrackScale, delay + 0.3f, CTitleEntity::kLetterScale);
}

}  // namespace

CTitleEntity::CTitleEntity() { active = 0; }

// The last letter starts at kLetterDelay × (count − 1), and its own animation length is added. For
// example, 5 letters in drop style take 0.05 × 4 + 2.3 = 2.5 seconds; zero letters take just the
// animation length.
float CTitleEntity::Duration(size_t count, int style)
{
    const float last = count ? kLetterDelay * static_cast<float>(count - 1) : 0;
    return last + (style == kPop ? kPopEnd : kDropEnd);
}

void CTitleEntity::ShowText(const std::string& text, const std::string& fontName, int style)
{
    Brannok::CEngine* engine = Brannok::CEngine::GetInstance();
    Brannok::EntityManager* manager = engine ? engine->entities : nullptr;
    // A missing font is tolerated: every advance is then 0, and all letters stand on the title's
    // point.
    hgeFont* font = engine && engine->resources ? engine->resources->GetFont(fontName.c_str()) : nullptr;
    // Without a manager no letters are made, and the title stays empty.
    if (!manager)
        return;
    // Measured at the letters' own scale, half a letter on each side of its point, so
    // the word is centred on the title.
    auto advanceOf = [&](unsigned char c) {
        if (!font)
            return 0.0f;
        const hgeQuadSprite* glyph = font->GetSprite(c);
        const float width = glyph ? glyph->GetWidth() : 0.0f;
        // Pre-width, glyph width, post-width and tracking make one letter's cell, scaled like the
        // letter.
        return (font->GetPreWidth(c) + width + font->GetPostWidth(c) + font->GetTracking()) * kLetterScale;
    };
    float total = 0;
    for (unsigned char c : text)
        total += advanceOf(c);
    // Each letter sits at the middle of its cell. For cells of 20 and 30, total 50: the start is
    // -25, the first letter sits at -15, and the second at -5 + 15 = 10, ending at 25.
    float advance = -total / 2;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const float step = advanceOf(c);
        advance += step / 2;
        auto& letter = manager->Create<CLetterEntity>(c, fontName);
        letter.SetParent(this);
        letter.SetDepth(0);
        letter.SetPosition(advance, 0);
        letter.SetScale(kLetterScale);
        // Letters start invisible; the effector's alpha track fades them in.
        letter.SetAlpha(0);
        letters.emplace_back(&letter);
        advance += step / 2;

        // Each letter gets its own effector, parented to it and keyed with the letter's
        // index-based delay before it starts.
        auto* fx = new CAnimationEffector();
        fx->SetParent(&letter);
        const float delay = kLetterDelay * static_cast<float>(i);
        if (style == kPop)
            KeyPop(*fx, delay);
        else
            KeyDrop(*fx, delay);
        fx->mode = 0;
        fx->Start();
        manager->AddEntity(fx);
    }
}

}  // namespace TarnFramework

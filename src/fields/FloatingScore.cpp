/** @file FloatingScore.cpp The rising score text and its words. */
#include "fields/FloatingScore.h"

#include "effectors/CMortalEffector.h"
#include "entities/CTextEntityEx.h"
#include "match3/BoardArt.h"
#include "play/PlayHelpers.h"

#include "Engine/Effectors/CAnimationEffector.h"

namespace TarnFramework::FloatingScore {

using Track = Brannok::CAnimationEffector::Track;

std::string Text(const char* word, int points)
{
    // With no word the result is only the points, e.g. "+50".
    if (!word)
        return "+" + std::to_string(points);
    // Example: a table text of "Great" becomes "Great!\n+50", and "Great!" also becomes
    // "Great!\n+50". An empty text gets no mark, giving "\n+50".
    std::string text = PlayHelpers::Text(word);
    // The table's words may bring their own exclamation mark; one is enough.
    if (!text.empty() && text.back() != '!')
        text += '!';
    return text + "\n+" + std::to_string(points);
}

CTextEntityEx* Show(Brannok::CEntity& owner, const std::string& text, float px, float py)
{
    CTextEntityEx* label = MakeText("Huge", text);
    // No font means no label, and no animation or timer is made.
    if (!label)
        return nullptr;
    label->SetParent(&owner);
    label->SetScale(kScale);
    // Starts at the same height as the first Y key, so the text does not jump when the animation
    // begins.
    label->SetPosition(px, py - 25.0f);
    auto* rise = BoardArt::NewAnimation(label);
    rise->AddKey(Track::kTrackY, 0.0f, py - 25.0f);
    rise->AddKey(Track::kTrackY, kTime, py - 55.0f);
    rise->AddKey(Track::kTrackAlpha, 0.0f, 0.0f);
    // Alpha rises from 0 to 0.8 over 0.2 s, holds until 0.6 s, then falls to 0 at kTime (1.3 s)
    // while the text climbs 30 pixels.
    rise->AddKey(Track::kTrackAlpha, 0.2f, 0.8f);
    rise->AddKey(Track::kTrackAlpha, 0.6f, 0.8f);
    rise->AddKey(Track::kTrackAlpha, kTime, 0.0f);
    BoardArt::Start(rise);
    // Parented to the label and timed to kTime, so the label ends at the moment its alpha reaches
    // 0.
    auto* mortal = new CMortalEffector(kTime);
    mortal->SetParent(label);
    PlayHelpers::AdoptEntity(mortal);
    return label;
}

}  // namespace TarnFramework::FloatingScore

/** @file CCreditsScreen.cpp The roll of names, its clipping and its endless loop. */
#include "dialogs/CCreditsScreen.h"

#include "Engine/CEngine.h"

#include "ResourceManager.h"
#include "hgeFont.h"
#include "hgeQuadSprite.h"

#include <algorithm>

namespace TarnFramework {

namespace {
constexpr float kCentreX = 400, kCentreY = 300;
constexpr uint32_t kCaptionColour = 0xFFFFFF9B;
constexpr float kSectionGap = 60, kNameStep = 25;
constexpr float kMaxLogoHeight = 90;
// The roll's window, and the band at its top and bottom edges over which a line fades in or out.
constexpr float kRollLeft = kCentreX - 300, kRollTop = kCentreY - 180, kRollWidth = 600, kRollHeight = 350;
constexpr float kFadeBand = 45;
// The framed pane drawn under the roll, centred on it; each caption carries a mark on either side.
constexpr float kRollCentreY = kRollTop + kRollHeight / 2, kRollDepth = -0.5f;
constexpr float kMarkGap = 18;
// Paired names stand this far either side of the middle; names are a touch smaller than captions.
constexpr float kPairGap = 16, kNameScale = 0.9f;

// 1 inside the roll, falling to 0 at its edges, for a line whose middle is at y.
float EdgeFade(float y)
{
    const float fromTop = (y - kRollTop) / kFadeBand, fromBottom = (kRollTop + kRollHeight - y) / kFadeBand;
    return std::clamp(std::min(fromTop, fromBottom), 0.0f, 1.0f);
}

uint32_t Faded(uint32_t colour, float fade)
{
    const auto a = static_cast<uint32_t>(static_cast<float>(colour >> 24) * fade);
    return (a << 24) | (colour & 0x00FFFFFF);
}
}  // namespace

const std::vector<CCreditsScreen::Section>& CCreditsScreen::Sections()
{
    static const std::vector<Section> kSections = {
        {"CREDITS_PRODUCERS", {{"Ilse Brandvik", "Oren Stalworth"}}},
        {"CREDITS_PROJECT_MANAGER", {{"Maren Quillfeather"}}},
        {"CREDITS_GAME_DESIGN", {{"Tobiah Wrenfield", "Maren Quillfeather"}}},
        {"CREDITS_HEAD_OF_PROGRAMMING", {{"Casimir Dellbrook"}}},
        {"CREDITS_LEAD_PROGRAMMER", {{"Petra Halloway"}}},
        {"CREDITS_PROGRAMMING", {{"Anselm Kirrin", "Juno Blackwater"}, {"Teodor Fenwick"}}},
        {"CREDITS_ART_DIRECTOR", {{"Sabine Morrow"}}},
        {"CREDITS_LEAD_ARTIST", {{"Lucan Ashgrove"}}},
        {"CREDITS_2D_ARTISTS", {{"Nadia Coralind", "Elias Penhallow"}, {"Fenna Drysdale", "Rowan Tidewell"}}},
        {"CREDITS_3D_ARTISTS", {{"Viggo Saltmarsh", "Hedda Larkspur"}}},
        {"CREDITS_SKETCHES", {{"Odile Marsh"}}},
        {"CREDITS_ANIMATION", {{"Bram Oakhurst", "Selka Vey"}}},
        {"CREDITS_QUALITY_ASSURANCE", {{"Greta Holm", "Jonas Reedley"}, {"Pim Carraway", "Ada Whitlock"}}},
        {"CREDITS_MUSIC_SOUND", {{"Harbour Lights Audio"}}},
        {"CREDITS_COMPOSER", {{"Lorien Vasque"}}},
        {"CREDITS_SPECIAL_THANKS", {{"CREDITS_THANKS_FAMILIES"}, {"CREDITS_THANKS_PLAYERS"}}, true},
        {"CREDITS_END", {}},
    };
    return kSections;
}

CCreditsScreen::CCreditsScreen(Brannok::CScreenListener* closeListener) : CDialogScreen(kName, closeListener)
{
    if (!engine || !engine->entities)
        return;
    AddSprite("WindowCredits", kCentreX, kCentreY, -1);
    AddSprite("CreditsRoll", kCentreX, kRollCentreY, kRollDepth);
    AddButton("CREDITS_OK", "ButtonOk", kCentreX, kCentreY + 210, kEscapeKey);
}

void CCreditsScreen::Update(float dt)
{
    CDialogScreen::Update(dt);
    offset -= kSpeed * dt;
    if (offset < kEndOffset)
        offset = kStartOffset;
}

void CCreditsScreen::Render()
{
    DrawLabel("Main", Text("CREDITS"), kCentreX - 2, kCentreY - 240, HGETEXT_CENTER);
    if (!engine || !engine->hge)
        return;
    HGE* hge = engine->hge;
    hge->Gfx_SetClipping(static_cast<int>(kRollLeft), static_cast<int>(kRollTop), static_cast<int>(kRollWidth),
                         static_cast<int>(kRollHeight));
    const float base = kCentreY - 300 + offset;
    const uint32_t white = WithAlpha(0xFFFFFFFF);
    auto drawSprite = [&](const char* spriteName, float py, float scale, float maxHeight) {
        hgeQuadSprite* sprite = engine->resources ? engine->resources->GetSprite(spriteName) : nullptr;
        if (!sprite)
            return;
        // A taller picture is shrunk to keep clear of the line under it.
        scale = std::min(scale, maxHeight / std::max(1.0f, sprite->GetHeight()));
        const float half = sprite->GetHeight() * scale / 2;
        sprite->SetColour(Faded(white, std::min(EdgeFade(py - half), EdgeFade(py + half))));
        sprite->DrawTransformed(kCentreX, py, 0, scale, scale);
    };
    drawSprite("VornLogoMini", base, 0.7f, kMaxLogoHeight);
    // Lines come up out of the bottom edge and go into the top one fading, not cut through.
    auto line = [&](const std::string& text, float px, float py, int align, uint32_t colour, float scale) {
        if (const float fade = EdgeFade(py + kNameStep / 2); fade > 0)
            DrawLabel("Main", text, px, py, align, scale, Faded(colour, fade));
    };
    line(Text("PRESENTS"), kCentreX, base + 55, HGETEXT_CENTER, 0xFFFFFFFF, 1.0f);
    drawSprite("ZirLogo", base + 180, 0.4f, 200);
    hgeFont* font = engine->resources ? engine->resources->GetFont("Main") : nullptr;
    hgeQuadSprite* mark = engine->resources ? engine->resources->GetSprite("CreditsMark") : nullptr;
    float y = base + 290;
    for (const Section& section : Sections()) {
        const std::string caption = Text(section.caption);
        line(caption, kCentreX, y, HGETEXT_CENTER, kCaptionColour, 1.0f);
        // The last caption closes the roll and stands alone.
        if (mark && font && !section.lines.empty()) {
            if (const float fade = EdgeFade(y + kNameStep / 2); fade > 0) {
                const float half = font->MeasureWidth(caption.c_str()) / 2 + kMarkGap;
                const float markY = y + font->GetHeight() * font->GetScale() / 2;
                mark->SetColour(Faded(white, fade));
                mark->DrawTransformed(kCentreX - half, markY, 0);
                mark->DrawTransformed(kCentreX + half, markY, 0);
            }
        }
        for (const Names& names : section.lines) {
            y += kNameStep;
            const std::string left = section.keyed ? Text(names.left) : names.left;
            if (names.right.empty()) {
                line(left, kCentreX, y, HGETEXT_CENTER, 0xFFFFFFFF, kNameScale);
            } else {
                line(left, kCentreX - kPairGap, y, HGETEXT_RIGHT, 0xFFFFFFFF, kNameScale);
                line(names.right, kCentreX + kPairGap, y, HGETEXT_LEFT, 0xFFFFFFFF, kNameScale);
            }
        }
        y += kSectionGap;
    }
    hge->Gfx_SetClipping();
}

void CCreditsScreen::OnPress(const std::string& button)
{
    if (button != "CREDITS_OK" || !Accepting())
        return;
    PlayPress();
    CloseDialog();
}

}  // namespace TarnFramework

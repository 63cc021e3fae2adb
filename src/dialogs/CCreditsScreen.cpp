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
}  // namespace

const std::vector<CCreditsScreen::Section>& CCreditsScreen::Sections()
{
    static const std::vector<Section> kSections = {
        {"CREDITS_PRODUCERS", {"Ilse Brandvik    Oren Stalworth"}},
        {"CREDITS_PROJECT_MANAGER", {"Maren Quillfeather"}},
        {"CREDITS_GAME_DESIGN", {"Tobiah Wrenfield    Maren Quillfeather"}},
        {"CREDITS_HEAD_OF_PROGRAMMING", {"Casimir Dellbrook"}},
        {"CREDITS_LEAD_PROGRAMMER", {"Petra Halloway"}},
        {"CREDITS_PROGRAMMING", {"Anselm Kirrin    Juno Blackwater", "Teodor Fenwick"}},
        {"CREDITS_ART_DIRECTOR", {"Sabine Morrow"}},
        {"CREDITS_LEAD_ARTIST", {"Lucan Ashgrove"}},
        {"CREDITS_2D_ARTISTS", {"Nadia Coralind    Elias Penhallow", "Fenna Drysdale    Rowan Tidewell"}},
        {"CREDITS_3D_ARTISTS", {"Viggo Saltmarsh    Hedda Larkspur"}},
        {"CREDITS_SKETCHES", {"Odile Marsh"}},
        {"CREDITS_ANIMATION", {"Bram Oakhurst    Selka Vey"}},
        {"CREDITS_QUALITY_ASSURANCE", {"Greta Holm    Jonas Reedley", "Pim Carraway    Ada Whitlock"}},
        {"CREDITS_MUSIC_SOUND", {"Harbour Lights Audio"}},
        {"CREDITS_COMPOSER", {"Lorien Vasque"}},
        {"CREDITS_SPECIAL_THANKS", {"Our families and friends", "and every player who dived in with us"}},
        {"CREDITS_END", {}},
    };
    return kSections;
}

CCreditsScreen::CCreditsScreen(Brannok::CScreenListener* closeListener) : CDialogScreen(kName, closeListener)
{
    if (!engine || !engine->entities)
        return;
    AddSprite("WindowCredits", kCentreX, kCentreY, -1);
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
    hge->Gfx_SetClipping(static_cast<int>(kCentreX - 300), static_cast<int>(kCentreY - 180), 600, 350);
    const float base = kCentreY - 300 + offset;
    const uint32_t white = WithAlpha(0xFFFFFFFF);
    auto drawSprite = [&](const char* spriteName, float py, float scale, float maxHeight) {
        hgeQuadSprite* sprite = engine->resources ? engine->resources->GetSprite(spriteName) : nullptr;
        if (!sprite)
            return;
        // A taller picture is shrunk to keep clear of the line under it.
        scale = std::min(scale, maxHeight / std::max(1.0f, sprite->GetHeight()));
        sprite->SetColour(white);
        sprite->DrawTransformed(kCentreX, py, 0, scale, scale);
    };
    drawSprite("VornLogoMini", base, 0.7f, kMaxLogoHeight);
    DrawLabel("Main", Text("PRESENTS"), kCentreX, base + 55, HGETEXT_CENTER);
    drawSprite("ZirLogo", base + 180, 0.4f, 200);
    float y = base + 290;
    for (const Section& section : Sections()) {
        DrawLabel("Main", Text(section.caption), kCentreX, y, HGETEXT_CENTER, 1.0f, kCaptionColour);
        for (const std::string& line : section.lines) {
            y += kNameStep;
            DrawLabel("Main", line, kCentreX, y, HGETEXT_CENTER);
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

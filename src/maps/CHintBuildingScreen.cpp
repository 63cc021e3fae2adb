/** @file CHintBuildingScreen.cpp Laying out the building's name, description, price lines and prize. */
#include "maps/CHintBuildingScreen.h"

#include "manager/CGameManager.h"
#include "manager/ErrorReport.h"
#include "play/PlayHelpers.h"

#include "Engine/CAnimEntity.h"
#include "Engine/CEngine.h"
#include "Engine/EntityManager.h"
#include "Engine/CSpriteEntity.h"
#include "Engine/RenderColour.h"

#include "ResourceManager.h"
#include "hgeFont.h"
#include "hgeFrameAnimation.h"
#include "hgeQuadSprite.h"

namespace TarnFramework {

namespace {

// Resource name of the sprite drawn behind the tooltip; when the resource manager has no sprite by
// this name, the constructor adds no window at all.
constexpr const char* kWindow = "WindowSmall";
// Depth given only to the window picture; the prize animation keeps the depth it is created with.
constexpr float kWindowDepth = -1.0f;
// Offsets from the tooltip centre (kCentreX, kCentreY) for the prize column: 95 to the right,
// picture 10 below centre, text 55 below, so the picture lands at (495, 290).
constexpr float kPrizeX = 95, kPrizeTextY = 55, kPrizePictureY = 10;
constexpr float kTitleY = -130;
// Box for the word-wrapped description, relative to the centre: its left edge is at 400 - 170 =
// 230 and it is 340 wide, so it spans x 230 to 570 and is centred on the tooltip.
constexpr float kDescriptionLeft = -170, kDescriptionTop = -95, kDescriptionW = 340, kDescriptionH = 60;
// Heading row: the price heading is 70 left of centre and the prize heading sits over the prize
// column at kPrizeX.
constexpr float kColumnY = -30, kPriceColumnX = -70;
// The first price line is 5 below centre and each next one is 30 lower: coin at +5, coral at +35,
// jewel at +65.
constexpr float kLineTop = 5, kLineStep = 30;
// Per line, the label is drawn left-aligned from -124 and the price right-aligned so its digits
// end at +12.
constexpr float kIconX = -112, kLabelX = -124, kPriceX = 12;

Brannok::CEngine* Engine() { return Brannok::CEngine::GetInstance(); }

hgeFont* Font(const char* fontName)
{
    // Null when there is no engine, no resource manager or no such font; every caller then draws
    // nothing for that text.
    Brannok::CEngine* current = Engine();
    return current && current->resources ? current->resources->GetFont(fontName) : nullptr;
}

// Draws one string in the given colour, then puts back the font's previous colour so the change
// does not stay on the font for the next user.
void DrawText(const char* fontName, float x, float y, int align, const std::string& text, DWORD colour)
{
    hgeFont* font = Font(fontName);
    // A missing font or empty text returns before the colour is touched.
    if (!font || text.empty())
        return;
    const DWORD saved = font->GetColor();
    font->SetColor(colour);
    font->DrawText(x, y, align, text.c_str());
    font->SetColor(saved);
}

}  // namespace

std::string CHintBuildingScreen::PrizeKey(const SBuildingInfo& building)
{
    // A powerup outranks the resource type: a building with a powerup and resType RES_COIN still
    // reports MSG_POWERUP.
    if (building.powerup != 0)
        return "MSG_POWERUP";
    switch (building.resType) {
    case 0:
        return "MSG_BONUS";
    case RES_COIN:
        return "MSG_COIN";
    case RES_CORAL:
        return "MSG_CORAL";
    case RES_JEWEL:
        return "MSG_JEWEL";
    default:
        // Any other type is reported and gives an empty key, which Render skips instead of
        // drawing.
        ReportError("Non-existent res type", "pBuilding_->res_type", building.resType);
        return {};
    }
}

std::string CHintBuildingScreen::PrizeAnimation(const SBuildingInfo& building, const CGameManager& manager)
{
    // Chooses in the same order as PrizeKey. Any other resource type, or a null token from the
    // manager, gives an empty name and no picture.
    std::shared_ptr<STokenInfo> token;
    if (building.powerup != 0)
        token = manager.GetPowerupToken(building.powerup);
    else if (building.resType >= RES_COIN && building.resType <= RES_JEWEL)
        token = manager.GetCurrToken(static_cast<RES_TYPE>(building.resType));
    else if (building.resType == 0)
        return "BonusLevel";
    return token ? token->anim : std::string();
}

CHintBuildingScreen::CHintBuildingScreen(std::shared_ptr<SBuildingInfo> buildingInfo)
    : CScreenEntity("Buy" + std::to_string(buildingInfo ? buildingInfo->number : 0), nullptr),
      building(std::move(buildingInfo))
{
    // Base screen fade fields: starts invisible and fading in, and Render scales its colour by
    // GetAbsAlpha so the text fades with it.
    alpha = 0;
    fadingIn = 1;
    Brannok::CEngine* current = Engine();
    // Without building info, engine or resources the tooltip stays an empty screen; Render also
    // returns early on a null building.
    if (!building || !current || !current->resources)
        return;
    if (hgeQuadSprite* window = current->resources->GetSprite(kWindow)) {
        // Created with new and given to AdoptEntity only after it is parented and placed, unlike
        // the prize, which the entity manager creates.
        auto* picture = new Brannok::CSpriteEntity();
        picture->SetSprite(window);
        picture->SetParent(this);
        picture->SetPosition(kCentreX, kCentreY);
        picture->SetDepth(kWindowDepth);
        PlayHelpers::AdoptEntity(picture);
    }
    // Uses the manager this screen was given, or the process-wide one otherwise.
    const std::string animation = PrizeAnimation(*building, gameManager ? *gameManager : GetGameManager());
    // An empty name skips the resource lookup.
    hgeFrameAnimation* shown = animation.empty() ? nullptr : current->resources->GetAnimation(animation.c_str());
    if (shown && current->entities) {
        auto& anim = current->entities->Create<Brannok::CAnimEntity>();
        anim.CopyAnimation(shown);
        anim.animation->Play();
        anim.SetParent(this);
        anim.SetPosition(kCentreX + kPrizeX, kCentreY + kPrizePictureY);
        // Held as a handle, so later code can test whether the animation still lives.
        prize = &anim;
    }
}

void CHintBuildingScreen::Render()
{
    if (!building)
        return;
    // One colour for every text and icon, with the alpha taken from the screen's absolute alpha so
    // that everything fades in together.
    const DWORD white = Brannok::WhiteAt(GetAbsAlpha());
    const float cx = kCentreX, cy = kCentreY;
    DrawText("Orange", cx, cy + kTitleY, HGETEXT_CENTER, PlayHelpers::Text(building->name), white);
    if (hgeFont* font = Font("HOFont")) {
        const DWORD saved = font->GetColor();
        font->SetColor(white);
        // Through "%s": the description comes from a file and may hold a percent sign.
        font->DrawInBox(cx + kDescriptionLeft, cy + kDescriptionTop, kDescriptionW, kDescriptionH,
                        HGETEXT_CENTER | HGETEXT_TOP, "%s", PlayHelpers::Text(building->description).c_str());
        font->SetColor(saved);
    }
    DrawText("Main", cx + kPriceColumnX, cy + kColumnY, HGETEXT_CENTER, PlayHelpers::Text("MSG_PRICE"), white);
    DrawText("Main", cx + kPrizeX, cy + kColumnY, HGETEXT_CENTER, PlayHelpers::Text("MSG_YOU_GET"), white);
    // The key is empty for an unknown resource type, and then the prize line is left out.
    const std::string prizeKey = PrizeKey(*building);
    if (!prizeKey.empty())
        DrawText("Main", cx + kPrizeX, cy + kPrizeTextY, HGETEXT_CENTER, PlayHelpers::Text(prizeKey), white);
    // Each price line pairs an icon sprite, a text key and the building's price in that resource.
    struct Line {
        const char* sprite;
        const char* key;
        int price;
    };
    const Line lines[] = {{"Coin", "COIN", building->priceCoin},
                          {"Coral", "CORAL", building->priceCoral},
                          {"Jewel", "JEWEL", building->priceJewel}};
    Brannok::CEngine* current = Engine();
    float lineY = cy + kLineTop;
    // All three lines are drawn in the fixed order coin, coral, jewel, even when a price is 0.
    for (const Line& line : lines) {
        // If the icon is missing, the label and price are still drawn.
        if (hgeQuadSprite* icon = current && current->resources ? current->resources->GetSprite(line.sprite) : nullptr) {
            icon->SetColour(white);
            icon->Draw(cx + kIconX, lineY);
            // Put back to opaque white rather than to the colour the sprite had before.
            icon->SetColour(0xFFFFFFFF);
        }
        DrawText("Main", cx + kLabelX, lineY, HGETEXT_LEFT, PlayHelpers::Text(line.key), white);
        // 16 chars fit any int printed with %d: at most 11 characters plus the terminator, as in
        // -2147483648.
        char price[16];
        std::snprintf(price, sizeof price, "%d", line.price);
        DrawText("Main", cx + kPriceX, lineY, HGETEXT_RIGHT, price, white);
        lineY += kLineStep;
    }
}

}  // namespace TarnFramework

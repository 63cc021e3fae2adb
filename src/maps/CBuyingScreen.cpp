/** @file CBuyingScreen.cpp The congratulation, the prize animation and the BUILD button. */
#include "maps/CBuyingScreen.h"

#include "manager/CGameManager.h"
#include "manager/ErrorReport.h"

#include "Engine/CAnimEntity.h"
#include "Engine/CEngine.h"
#include "Engine/EntityManager.h"
#include "Engine/CSpriteEntity.h"

#include "ResourceManager.h"
#include "hgeFont.h"
#include "hgeFrameAnimation.h"

namespace TarnFramework {

namespace {
constexpr float kTitleY = -120, kTitleScale = 0.8f;
constexpr float kTextLeft = -150, kTextTop = -30, kTextW = 300, kTextH = 100;
constexpr float kPrizeY = -60;
constexpr float kButtonY = 85;
constexpr const char* kBuild = "BUILD";
}  // namespace

std::string CBuyingScreen::PrizeKey(const SBuildingInfo& building)
{
    // A powerup takes precedence over the resource type, and type 0 means a bonus level.
    if (building.powerup != 0)
        return "POWERUP";
    switch (building.resType) {
    case 0:
        return "BONUS_LEVEL";
    case RES_COIN:
        return "COIN";
    case RES_CORAL:
        return "CORAL";
    case RES_JEWEL:
        return "JEWEL";
    default:
        // Life, tool and any unlisted type have no prize key.
        ReportError("Non-existent res type", "pBuilding_->res_type", building.resType);
        return {};
    }
}

// This uses the gameManager pointer when it is set, and the global manager otherwise.
CGameManager& CBuyingScreen::Manager() const { return gameManager ? *gameManager : GetGameManager(); }

// For example, "Built %s, got %s!" with Mill and Coins gives "Built Mill, got Coins!". A third %s
// is copied as written, and a format with only one %s never uses the second text.
std::string CBuyingScreen::Compose(const std::string& format, const std::string& first, const std::string& second)
{
    // Filled by hand, not by printf: the format comes from a file.
    std::string out;
    const std::string* fills[] = {&first, &second};
    size_t used = 0, at = 0;
    while (at < format.size()) {
        size_t mark = format.find("%s", at);
        if (mark == std::string::npos || used == 2) {
            out += format.substr(at);
            break;
        }
        out += format.substr(at, mark - at);
        out += *fills[used++];
        at = mark + 2;
    }
    return out;
}

CBuyingScreen::CBuyingScreen(std::shared_ptr<SBuildingInfo> buildingInfo, Brannok::CButtonListener* buyCaller)
    : CDialogScreen(kName, nullptr), building(std::move(buildingInfo)), caller(buyCaller)
{
    // Without an engine, an entity manager or a building, the window gets no sprite, no button and
    // no prize.
    if (!engine || !engine->entities || !building)
        return;
    AddSprite("WindowSmall", kCentreX, kCentreY, -1);
    AddButton(kBuild, "ButtonOk", kCentreX, kCentreY + kButtonY, kEnterKey);
    CGameManager& manager = Manager();
    std::string animation = "BonusLevel";
    // The animation choice follows PrizeKey: the powerup's token, then the coin, coral or jewel
    // token, BonusLevel for type 0, and none for any other type.
    if (building->powerup != 0) {
        auto token = manager.GetPowerupToken(building->powerup);
        animation = token ? token->anim : std::string();
    } else if (building->resType >= RES_COIN && building->resType <= RES_JEWEL) {
        auto token = manager.GetCurrToken(static_cast<RES_TYPE>(building->resType));
        animation = token ? token->anim : std::string();
    } else if (building->resType != 0) {
        animation.clear();
    }
    // An empty name, missing resources or an unknown name leaves the prize handle empty.
    hgeFrameAnimation* shown =
        animation.empty() || !engine->resources ? nullptr : engine->resources->GetAnimation(animation.c_str());
    if (shown) {
        auto& anim = engine->entities->Create<Brannok::CAnimEntity>();
        anim.CopyAnimation(shown);
        anim.animation->Play();
        anim.SetParent(this);
        // The prize plays from creation, centred above the message text at text depth.
        anim.SetPosition(kCentreX, kCentreY + kPrizeY);
        anim.SetDepth(kTextDepth);
        prize = &anim;
    }
}

void CBuyingScreen::Render()
{
    if (!building)
        return;
    DrawLabel("Orange", Text("CONGRATULATIONS"), kCentreX, kCentreY + kTitleY, HGETEXT_CENTER, kTitleScale);
    // The message is rebuilt every frame. An empty prize key leaves the second fill empty.
    const std::string prizeKey = PrizeKey(*building);
    const std::string message =
        Compose(Text("YOU_HAVE_BUILT"), Text(building->name), prizeKey.empty() ? std::string() : Text(prizeKey));
    DrawBoxed("Main", message, kCentreX + kTextLeft, kCentreY + kTextTop, kTextW, kTextH,
              HGETEXT_CENTER | HGETEXT_TOP);
}

void CBuyingScreen::OnPress(const std::string& button)
{
    // Only BUILD counts, and only while Accepting() holds.
    if (button != kBuild || !Accepting())
        return;
    PlayPress();
    // The window closes before the caller hears of the press. The button name carries the building
    // number, for example BuyingButton7.
    CloseDialog();
    if (caller && building)
        caller->OnPress("BuyingButton" + std::to_string(building->number));
}

}  // namespace TarnFramework

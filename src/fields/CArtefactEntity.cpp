/** @file CArtefactEntity.cpp The flight of a collectable, its sounds and what it pays on arrival. */
#include "fields/CArtefactEntity.h"

#include "entities/CParticleSystemEntity.h"
#include "fields/CArtefactListener.h"
#include "fields/TypeContent.h"
#include "hud/CTopPanel.h"
#include "manager/CGameManager.h"
#include "play/PlayHelpers.h"

#include "Engine/CEngine.h"
#include "Engine/Effectors/CAnimationEffector.h"
#include "Engine/RenderColour.h"

#include "ResourceManager.h"
#include "hgeQuadSprite.h"

#include <algorithm>
#include <cmath>

namespace TarnFramework {

namespace {

// One registry shared by every collectable: the constructor adds, while Deliver and the destructor
// remove. Erasing an absent pointer changes nothing, so both removals can run.
std::vector<CArtefactEntity*>& Flying()
{
    static std::vector<CArtefactEntity*> flying;
    return flying;
}

bool IsResource(int content) { return content >= CONTENT_COIN_FIRST && content <= CONTENT_JEWEL_LAST; }

// The engine's generator when it runs; the draws only vary the look of a flight.
int RandomInt(int low, int high)
{
    // Without the engine, the lower bound is returned, so flights still work with a fixed look.
    HGE* hge = PlayHelpers::System();
    return hge ? hge->Random_Int(low, high) : low;
}

float RandomFloat(float low, float high)
{
    HGE* hge = PlayHelpers::System();
    return hge ? hge->Random_Float(low, high) : low;
}

}  // namespace

CArtefactEntity::CArtefactEntity(const hgeVector& start, const hgeVector& targetPoint, int contentValue,
                                 const std::string& sprite, CArtefactListener* toolReceiver, const std::string& tool)
    : spriteName(sprite), content(contentValue), target(targetPoint), receiver(toolReceiver), toolName(tool)
{
    name = "Artefact";
    SetPosition(start.x, start.y);
    SetLayer(kDrawLayer);
    // A random depth, so overlapping collectables do not always stack the same way.
    SetDepth(static_cast<float>(RandomInt(0, 4)));
    // It starts at scale 0; the flight's scale track grows it.
    SetScale(0.0f);
    const float distance = std::hypot(target.x - start.x, target.y - start.y);
    // The flight is the wander phase plus travel at kSpeed. For example, 500 pixels gives 500 /
    // 250 + 0.8 = 2.8 seconds. Since distance is never negative, the final keys never come before
    // kWanderTime.
    flightTime = distance / kSpeed + kWanderTime;
    Flying().push_back(this);
    if (IsResource(content))
        PlayHelpers::PlaySound("JwlFind");
    else if (content == CONTENT_LIFE)
        PlayHelpers::PlaySound("LifFind");
    else if (content == CONTENT_TOOL)
        PlayHelpers::PlaySound("ToolFind");
}

CArtefactEntity::~CArtefactEntity() { std::erase(Flying(), this); }

void CArtefactEntity::Launch(const std::string& trailSprite, const std::string& trailFile)
{
    auto* flight = new Brannok::CAnimationEffector();
    flight->SetParent(this);
    using Track = Brannok::CAnimationEffector::Track;
    const bool tool = content == CONTENT_TOOL;
    flight->AddKey(Track::kTrackScale, 0.0f, 0.0f);
    // A tool grows to 2.5 and settles at 2.0, then shrinks to 1.0 by arrival; other content peaks
    // at 1.5 and flies at 1.0.
    flight->AddKey(Track::kTrackScale, kGrowTime, tool ? 2.5f : 1.5f);
    flight->AddKey(Track::kTrackScale, kWanderTime, tool ? 2.0f : 1.0f);
    if (tool)
        flight->AddKey(Track::kTrackScale, flightTime, 1.0f);
    // Wander offsets are drawn from 0 to kWander, so the drift moves only toward larger x and y.
    const float wanderX = x + RandomFloat(0.0f, kWander);
    const float wanderY = y + RandomFloat(0.0f, kWander);
    // Each axis holds its start until kGrowTime, drifts to its wander point by kWanderTime, and
    // reaches the target at flightTime.
    for (auto [track, from, by, to] : {std::tuple{Track::kTrackX, x, wanderX, target.x},
                                       std::tuple{Track::kTrackY, y, wanderY, target.y}}) {
        flight->AddKey(track, 0.0f, from);
        flight->AddKey(track, kGrowTime, from);
        flight->AddKey(track, kWanderTime, by);
        flight->AddKey(track, flightTime, to);
    }
    flight->Start();
    PlayHelpers::AdoptEntity(flight);

    // A trail is added only when a sprite name is given and a manager exists. It is parented here
    // and killed on delivery.
    if (!trailSprite.empty()) {
        Brannok::CEngine* engine = Brannok::CEngine::GetInstance();
        if (engine && engine->entities) {
            if (CParticleSystemEntity* made = MakeParticleEntity(trailSprite, trailFile)) {
                made->SetParent(this);
                made->StartEmitting(0.0f);
                trail = made;
            }
        }
    }
}

void CArtefactEntity::Update(float dt)
{
    if (delivered)
        return;
    // Arrival is timed by this entity's own clock, matching the effector's last key at flightTime.
    elapsed += dt;
    if (elapsed >= flightTime)
        Deliver();
}

void CArtefactEntity::Render()
{
    Brannok::CEngine* engine = Brannok::CEngine::GetInstance();
    hgeQuadSprite* sprite = engine && engine->resources ? engine->resources->GetSprite(spriteName.c_str()) : nullptr;
    if (!sprite || delivered)
        return;
    // The sprite is shared through resources, so its colour is restored after drawing.
    const DWORD saved = sprite->GetColour();
    sprite->SetColour(Brannok::WhiteAt(GetAbsAlpha()));
    sprite->DrawTransformed(GetAbsX(), GetAbsY(), GetAbsAngle(), GetAbsScaleX(), GetAbsScaleY());
    sprite->SetColour(saved);
}

void CArtefactEntity::Credit(int value)
{
    CGameManager& manager = GetGameManager();
    STempData& temp = manager.GetTempData();
    if (IsResource(value)) {
        // Five values per kind: kind 0 is coins, 1 corals, 2 jewels. For example, value 7 gives
        // kind 1 and 100 + 50 × 1 = 150 corals. The amount is capped at kMaxResource.
        const int kind = (value - 1) / 5;
        const int amount = 100 + 50 * ((value - 1) % 5);
        int32_t& counter = kind == 0 ? temp.coins : kind == 1 ? temp.corals : temp.jewels;
        counter = std::min(CGameManager::kMaxResource, counter + amount);
        PlayHelpers::PlaySound("JwlInpos");
        CTopPanel::RefreshAll();
    } else if (value == CONTENT_LIFE) {
        manager.AddLife();
    }
}

void CArtefactEntity::Deliver()
{
    // Deliver may run both from Update and from DeliverAll; the flag makes the credit happen once.
    if (delivered)
        return;
    delivered = true;
    // Removed from the registry before paying, so anything reading InFlight during the credit no
    // longer sees it.
    std::erase(Flying(), this);
    if (content == CONTENT_TOOL) {
        PlayHelpers::PlaySound("ToolInpos");
        if (receiver)
            receiver->OnArtefactArrived(toolName);
    } else {
        Credit(content);
    }
    if (trail) {
        trail->Kill();
        trail = nullptr;
    }
    Kill();
}

const std::vector<CArtefactEntity*>& CArtefactEntity::InFlight() { return Flying(); }

void CArtefactEntity::DeliverAll()
{
    // Delivering changes the list.
    std::vector<CArtefactEntity*> flying = Flying();
    for (CArtefactEntity* artefact : flying)
        artefact->Deliver();
}

}  // namespace TarnFramework

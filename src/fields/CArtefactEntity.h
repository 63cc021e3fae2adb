/** @file CArtefactEntity.h A collectable flying from where it was found to its counter, credited when it arrives. */
#pragma once

#include "Engine/CEntity.h"
#include "Engine/EntityHandle.h"

#include "hgeVector.h"

#include <string>
#include <vector>

namespace TarnFramework {

class CArtefactListener;
class CParticleSystemEntity;

class CArtefactEntity : public Brannok::CEntity {
public:
    static constexpr float kDrawLayer = 15.0f;
    static constexpr float kGrowTime = 0.4f;
    static constexpr float kWanderTime = 0.8f;
    static constexpr float kSpeed = 250.0f;  // pixels per second once it heads for the counter
    static constexpr float kWander = 79.0f;

    // Stands at the start; the tool receiver and name only matter for content 28.
    CArtefactEntity(const hgeVector& start, const hgeVector& target, int content, const std::string& spriteName,
                    CArtefactListener* receiver = nullptr, const std::string& toolName = {});
    ~CArtefactEntity() override;

    void Update(float dt) override;
    void Render() override;

    // Adds the trail and the flight; call once the entity is in the manager.
    void Launch(const std::string& trailSprite, const std::string& trailFile);
    // Credits the content now (once), removes the trail and the collectable.
    void Deliver();
    bool IsDelivered() const { return delivered; }
    float FlightTime() const { return flightTime; }

    // Every collectable still in the air, in launch order.
    static const std::vector<CArtefactEntity*>& InFlight();
    // What the play screen does when it moves on: every one is credited at once.
    static void DeliverAll();

    // What arrival pays, without any flight: 1-15 resources, 26 a life.
    static void Credit(int content);

    std::string spriteName;
    int content;
    hgeVector target;
    Brannok::Handle<CParticleSystemEntity> trail;
    CArtefactListener* receiver;
    std::string toolName;

private:
    float elapsed = 0;
    float flightTime;
    bool delivered = false;
};

}  // namespace TarnFramework

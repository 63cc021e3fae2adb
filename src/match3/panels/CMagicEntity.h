/** @file CMagicEntity.h One magic of the magic panel: a ball that fills with charge and is carried to the board when full. */
#pragma once

#include "Engine/CGUIEntity.h"
#include "Engine/EntityHandle.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Brannok {
class CAnimEntity;
class CSpriteEntity;
}

namespace TarnFramework {

class CMagicListener;
class CTextEntityEx;
struct STokenInfo;

class CMagicEntity : public Brannok::CGUIEntity {
public:
    static constexpr float kSize = 54.0f;
    static constexpr int kMaxLevel = 64;

    CMagicEntity(int magicIndex, const std::string& magicName, CMagicListener* magicListener,
                 std::shared_ptr<STokenInfo> slotToken, int needed);
    ~CMagicEntity() override;

    // Children that need the entity manager: the icon, the glow and the tooltip.
    void Build();
    void Update(float dt) override;
    void Render() override;
    void OnLeftButton(bool down) override;

    // The temp data's powerup slot of this magic (-1 locked).
    int32_t& Charge();
    int32_t Charge() const;
    bool IsFull() const { return Charge() >= chargeNeeded; }
    // 0 plain; anything else the upgraded effect.
    int Level() const;
    void AddCharge(int amount);
    void Select(bool on);
    // Back in its ball, full again.
    void PutBack(bool showCursor);
    const std::string& GetName() const { return name; }

    int index;
    CMagicListener* listener;
    std::shared_ptr<STokenInfo> token;
    bool enabled;
    int chargeNeeded;
    bool selected = false;

private:
    void ShowReady(bool on);
    void FollowPointer();

    Brannok::Handle<Brannok::CSpriteEntity> cursor;
    Brannok::Handle<Brannok::CAnimEntity> icon;
    Brannok::Handle<Brannok::CSpriteEntity> readyGlow;
    Brannok::Handle<CTextEntityEx> tooltip;
    int32_t scratch = -1;
};

}  // namespace TarnFramework

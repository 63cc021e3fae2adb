/** @file CMagicPanel.h The panel at the left edge with the five magic balls that powerup and life items charge. */
#pragma once

#include "match3/panels/CMagicListener.h"

#include "Engine/CEntity.h"
#include "Engine/EntityHandle.h"

#include <string>
#include <vector>

namespace Brannok {
class CAnimationEffector;
}

namespace TarnFramework {

class CMagicEntity;
class CMatch3Field;

class CMagicPanel : public Brannok::CEntity, public CMagicListener {
public:
    static constexpr int kMagics = 5;
    // The picture "PanelMagic" is drawn this size; the panel slides in by its width.
    static constexpr float kWidth = 100.0f;
    static constexpr float kSlideTime = 1.1f;
    static constexpr int kLifeCharge = 2;
    static constexpr int kPowerupCharge = 3;
    static constexpr float kBackDepth = -3.0f;

    explicit CMagicPanel(CMatch3Field* owner);

    // Its picture, the five magics and the slide in; the panel must be the field's child already.
    void Build();
    void Update(float dt) override;

    CMagicEntity* SelectedMagic() const;
    // The screen point a powerup item of that token index flies to; false when no magic takes it.
    bool WhereCanTokenGo(int tokenIndex, float& x, float& y) const;
    void AddChargeToSlot(int tokenIndex);
    void AddChargeToAll(int amount);
    // Every carried magic goes back full.
    void PutBackAll(bool showCursor);
    bool IsSlidIn() const { return slidIn; }

    void OnMagicPressed(const std::string& magicName) override;
    bool MayUseMagics() override;

    std::vector<Brannok::Handle<CMagicEntity>> magics;

private:
    Brannok::Handle<CMatch3Field> field;
    Brannok::Handle<Brannok::CAnimationEffector> slide;
    bool slidIn = false;
};

}  // namespace TarnFramework

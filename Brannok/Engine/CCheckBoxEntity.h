/** @file CCheckBoxEntity.h A box that toggles on every press. */
#pragma once

#include "Engine/CGUIEntity.h"

#include <string>

class hgeQuadSprite;

namespace Brannok {

class CCheckBoxListener;

class CCheckBoxEntity : public CGUIEntity {
public:
    CCheckBoxEntity(const std::string& boxName, CCheckBoxListener* boxListener);
    ~CCheckBoxEntity() override;

    void Update(float dt) override;
    void Render() override;
    void OnLeftButton(bool down) override;

    // Unchecked at (u, v), checked right below it, each w x h.
    void SetSprites(const std::string& texture, float u, float v, float w, float h);

    CCheckBoxListener* listener;
    hgeQuadSprite* uncheckedSprite = nullptr;
    hgeQuadSprite* checkedSprite = nullptr;
    unsigned char checked = 0;
    int shortcut = 0;  // virtual key; 0 = none

private:
    void FreeSprites();
};

}  // namespace Brannok

/** @file CSlCurEntity.h The draggable cursor of a slider. */
#pragma once

#include "Engine/CGUIEntity.h"

#include <string>

namespace Brannok {

class CSlCurListener;

class CSlCurEntity : public CGUIEntity {
public:
    explicit CSlCurEntity(CSlCurListener* slider);

    void Update(float dt) override;
    void Render() override;
    void OnLeftButton(bool down) override;

    CSlCurListener* owner;
    std::string sprite;  // a sprite of the resource manager
    unsigned char dragging = 0;
};

}  // namespace Brannok

/** @file CPlayFieldPointer.h The whole-screen pointer surface of a minigame field: presses behind any widget in front. */
#pragma once

#include "Engine/CGUIEntity.h"

namespace TarnFramework {

class CPlayField;

class CPlayFieldPointer : public Brannok::CGUIEntity {
public:
    explicit CPlayFieldPointer(CPlayField& field);

    void Update(float dt) override;
    void OnLeftButton(bool down) override;
    void OnRightButton(bool down) override;

private:
    CPlayField& field;
};

}  // namespace TarnFramework

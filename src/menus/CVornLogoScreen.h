/** @file CVornLogoScreen.h The studio's logo on black, for three seconds or until a key, then the loading screen. */
#pragma once

#include "Engine/CScreenEntity.h"

namespace TarnFramework {

class CVornLogoScreen : public Brannok::CScreenEntity {
public:
    static constexpr float kShowSeconds = 3.0f;

    CVornLogoScreen();

    void Update(float dt) override;

    float elapsed = 0;
    unsigned char done = 0;
};

}  // namespace TarnFramework

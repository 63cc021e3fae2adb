/** @file CDistrLogoScreen.h A distributor's logo, shown for three seconds or until a key, then the next logo. */
#pragma once

#include "Engine/CScreenEntity.h"

#include <string>

namespace TarnFramework {

class CDistrLogoScreen : public Brannok::CScreenEntity {
public:
    static constexpr float kShowSeconds = 3.0f;

    CDistrLogoScreen(const std::string& screenName, const std::string& sprite, bool anotherFollows);

    void Update(float dt) override;

    std::string logoSprite;
    float elapsed = 0;
    unsigned char moreLogos = 0;
    unsigned char done = 0;
};

}  // namespace TarnFramework

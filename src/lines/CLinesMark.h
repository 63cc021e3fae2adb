/** @file CLinesMark.h A faint picture lying on a cell: a step of the shown path, or an announced item. */
#pragma once

#include "Engine/CEntity.h"

#include <string>

namespace TarnFramework {

class CLinesMark : public Brannok::CEntity {
public:
    // A mark under a token picture (an announced item) or alone (a path step); either may be empty.
    CLinesMark(const std::string& markSprite, const std::string& tokenAnimation, float markScale, float markAlpha);

    void Update(float dt) override;
    void Render() override;

    std::string sprite;
    std::string token;
    float scale;
    float alpha;

private:
    float time = 0;
};

}  // namespace TarnFramework

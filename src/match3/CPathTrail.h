/** @file CPathTrail.h A glowing trail that runs along crab 0's path to show the player where the crab will go. */
#pragma once

#include "Engine/CEntity.h"
#include "Engine/EntityHandle.h"

namespace TarnFramework {

class CBoardView;
class CParticleSystemEntity;
class CTMovEffector;

class CPathTrail : public Brannok::CEntity {
public:
    static constexpr float kSpeed = 300.0f;
    static constexpr float kParticleDepth = 50.0f;

    // Starts at the cell's centre in the board's own frame; the board must outlive the trail (it is its parent).
    CPathTrail(const CBoardView& board, int column, int row);

    void Update(float dt) override;

    int column;
    int row;
    bool ended = false;
    int steps = 0;

private:
    const CBoardView& board;
    Brannok::Handle<CParticleSystemEntity> sparks;
    Brannok::Handle<CTMovEffector> mover;
};

}  // namespace TarnFramework

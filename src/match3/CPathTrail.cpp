/** @file CPathTrail.cpp Following crab 0's letters cell by cell, then fading out where they stop. */
#include "match3/CPathTrail.h"

#include "effectors/CTMovEffector.h"
#include "entities/CParticleSystemEntity.h"
#include "match3/BoardArt.h"
#include "match3/CBoardView.h"
#include "match3/CMatch3Rules.h"

#include "hgeEmitter.h"

#include "Engine/EntityManager.h"

namespace TarnFramework {

CPathTrail::CPathTrail(const CBoardView& boardView, int startColumn, int startRow)
    : column(startColumn), row(startRow), board(boardView)
{
    name = "PathTrail";
    SetPosition(column * BoardArt::kCellSize, row * BoardArt::kCellSize);
    if (Brannok::EntityManager* manager = GetManager()) {
        auto& made = manager->Create<CTMovEffector>();
        made.SetParent(this);
        mover = &made;
    }
    // The file name ends in a blank as the level data has always written it.
    sparks = MakeParticleEntity("Part03", "data\\Particle\\trail01r.psi ");
    if (sparks) {
        sparks->SetParent(this);
        sparks->SetDepth(kParticleDepth);
        sparks->StartEmitting(0.0f);
    }
}

void CPathTrail::Update(float dt)
{
    Brannok::CEntity::Update(dt);
    if (!mover || mover->moving)
        return;
    if (!ended) {
        const char letter = board.PathLetter(column, row, 0);
        const SBoardPos next = CMatch3Rules::Neighbour(column, row, letter);
        // A cycle in damaged data must not run for ever: the trail ends where the board does.
        if (letter != 0 && board.HasCell(next.column, next.row) && ++steps <= board.Columns() * board.Rows()) {
            column = next.column;
            row = next.row;
            mover->targetX = column * BoardArt::kCellSize;
            mover->targetY = row * BoardArt::kCellSize;
            mover->speed = kSpeed;
            mover->moving = true;
            return;
        }
        ended = true;
        if (sparks)
            sparks->StopEmitting();
    }
    if (!sparks || !sparks->system || sparks->system->GetParticlesAlive() == 0)
        Kill();
}

}  // namespace TarnFramework

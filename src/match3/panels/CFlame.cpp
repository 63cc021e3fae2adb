/** @file CFlame.cpp A flame's run over the board: burning, stepping on, and dying out past the last cell. */
#include "match3/panels/CFlame.h"

#include "effectors/CTMovEffector.h"
#include "entities/CParticleSystemEntity.h"
#include "match3/BoardArt.h"
#include "match3/CItemEntity.h"
#include "match3/CMatch3Field.h"
#include "match3/CMatch3Rules.h"

#include "hgeEmitter.h"

#include <numbers>

#include "Engine/EntityManager.h"

namespace TarnFramework {

namespace {

constexpr float kParticleDepth = 18.0f;
constexpr float kWarmUp = 0.05f;
constexpr int kBurnPoints = 5;

// Turns the flame's picture to face its direction, in radians: 'D' is a quarter turn one way, 'U'
// the other, 'L' a half turn, and 'R' or any other character leaves it at 0.
float AngleOf(char direction)
{
    switch (direction) {
    case 'D': return std::numbers::pi_v<float> / 2;
    case 'L': return std::numbers::pi_v<float>;
    case 'U': return -std::numbers::pi_v<float> / 2;
    default: return 0.0f;
    }
}

}  // namespace

CFlame::CFlame(int startColumn, int startRow, char flameDirection)
    : column(startColumn), row(startRow), direction(flameDirection)
{
    name = "Flame";
}

CMatch3Field* CFlame::Field() const { return dynamic_cast<CMatch3Field*>(parent); }

void CFlame::OnAttached()
{
    CEntity::OnAttached();
    // The head is only ever set below, so an entity attached a second time keeps its existing
    // head, trail and mover instead of making another set.
    if (head)
        return;
    Brannok::EntityManager* manager = GetManager();
    CParticleSystemEntity* sparks = MakeParticleEntity("Part02", "data\\Particle\\trail01b.psi ");
    particles = sparks;
    Brannok::CEntity* madeHead = sparks;
    // Without a particle entity a bare entity becomes the head, so the flame still moves and is
    // drawn, only without sparks.
    if (!madeHead && manager)
        madeHead = &manager->Create<Brannok::CEntity>();
    if (!madeHead)
        return;
    head = madeHead;
    madeHead->SetParent(this);
    // The head sits on the start cell in the flame's own coordinates: column 2, row 1 with the
    // default 50-pixel cells gives (100, 50).
    madeHead->SetPosition(column * cellSize, row * cellSize);
    madeHead->SetDepth(kParticleDepth);
    madeHead->SetAngle(AngleOf(direction));
    if (sparks) {
        sparks->StartEmitting(0.0f);
        // Advancing the new emitter by 0.05 seconds puts some sparks on screen on the first drawn
        // frame.
        sparks->Update(kWarmUp);
    }
    if (manager) {
        // The mover is a child of the head; Update waits on its moving flag before each next step.
        auto& madeMover = manager->Create<CTMovEffector>();
        madeMover.SetParent(madeHead);
        mover = &madeMover;
    }
}

void CFlame::Burn()
{
    CMatch3Field* field = Field();
    // A cell that IsRegular rejects is left as it is, but the flame still goes on from it in
    // Update.
    if (!field || !CMatch3Rules::IsRegular(*field, column, row))
        return;
    CItemEntity* item = field->GetItem(column, row);
    // The kind is read before Destroy so the payment below still knows what burned; each burnt
    // item pays count 1 and kBurnPoints (5).
    const int kind = item->kind;
    item->Destroy();
    field->PayForMagic(kind, 1, kBurnPoints);
}

void CFlame::Update(float dt)
{
    CEntity::Update(dt);
    if (finished) {
        // A finished flame lives until its last particle is gone, so its trail fades out; with no
        // particle system it is killed at once.
        if (!particles || !particles->system || particles->system->GetParticlesAlive() == 0)
            Kill();
        return;
    }
    // Without a head or a mover the flame could never advance, so it ends here instead of burning
    // the same cell every frame.
    if (!head || !mover) {
        finished = true;
        return;
    }
    if (mover->moving)
        return;
    // Every time the mover stands still, the cell the flame now stands on burns before the next
    // step is chosen.
    Burn();
    CMatch3Field* field = Field();
    const SBoardPos next = CMatch3Rules::Neighbour(column, row, direction);
    // Steps only onto a cell the field reports; otherwise the sparks stop and the flame finishes,
    // its last cell already burnt.
    if (field && field->HasCell(next.column, next.row)) {
        column = next.column;
        row = next.row;
        // The mover's target is the next cell in the same units as the head: column 3 with
        // 50-pixel cells gives x 150.
        mover->targetX = column * cellSize;
        mover->targetY = row * cellSize;
        mover->speed = kSpeed;
        mover->moving = true;
        return;
    }
    if (particles)
        particles->StopEmitting();
    finished = true;
}

void CFlame::Render()
{
    // The flame sprite disappears as soon as the run ends, while the trail's particles may still
    // be fading.
    if (finished || !head)
        return;
    const float alpha = GetAbsAlpha();
    BoardArt::Draw(BoardArt::Sprite("Flame"), head->GetAbsX(), head->GetAbsY(), head->GetAbsAngle(),
                   head->GetAbsScaleX(), alpha);
}

}  // namespace TarnFramework

/** @file CBricksBot.cpp The field's tiles as plain records, and the shared search over them. */
#include "CBricksBot.h"

#include "bricks/BricksRules.h"
#include "bricks/CBrickEntity.h"
#include "bricks/CBricksField.h"

using namespace TarnFramework;

namespace LevelCheck {

std::vector<CBrickEntity*> CBricksBot::Choose(const CBricksField& field)
{
    if (!field.IsRunning() || field.GetFirst() || field.GetSecond())
        return {};
    std::vector<CBrickEntity*> lying;
    std::vector<SBrickRecord> records;
    for (CBrickEntity* brick : field.GetBricks()) {
        // Something still turning or going: a going tile covers until it is gone.
        if (brick->dying || brick->state != CBrickEntity::kFaceDown)
            return {};
        lying.push_back(brick);
        SBrickRecord record;
        record.picture = brick->picture;
        record.x = brick->HomeX();
        record.y = brick->HomeY();
        record.depth = brick->depth;
        record.content = brick->content;
        records.push_back(record);
    }
    bool solved = false;
    auto plan = BricksRules::Solve(records, solved, kBudget);
    std::vector<size_t> move;
    if (solved && !plan.empty()) {
        move = plan.front();
    } else {
        auto moves = BricksRules::Moves(records);
        if (moves.empty())
            return {};
        move = moves.front();
    }
    std::vector<CBrickEntity*> chosen;
    for (size_t index : move)
        chosen.push_back(lying[index]);
    return chosen;
}

}  // namespace LevelCheck

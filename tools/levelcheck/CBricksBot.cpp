/** @file CBricksBot.cpp The field's tiles as plain records, and the shared search over them. */
#include "CBricksBot.h"

#include "bricks/BricksRules.h"
#include "bricks/CBrickEntity.h"
#include "bricks/CBricksField.h"

using namespace TarnFramework;

namespace LevelCheck {

namespace {

// A tile where it rests, whatever shake or growth it shows now.
SBrickRecord Record(const CBrickEntity& brick)
{
    SBrickRecord record;
    record.picture = brick.picture;
    record.x = brick.HomeX();
    record.y = brick.HomeY();
    record.depth = brick.depth;
    record.content = brick.content;
    return record;
}

}  // namespace

std::vector<CBrickEntity*> CBricksBot::Choose(const CBricksField& field)
{
    if (!field.IsRunning() || field.GetSecond())
        return {};
    if (const CBrickEntity* first = field.GetFirst())
        return Partner(field, *first);
    std::vector<CBrickEntity*> lying;
    std::vector<SBrickRecord> records;
    for (CBrickEntity* brick : field.GetBricks()) {
        // Something still turning or going: a going tile covers until it is gone.
        if (brick->dying || brick->state != CBrickEntity::kFaceDown)
            return {};
        lying.push_back(brick);
        records.push_back(Record(*brick));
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

namespace LevelCheck {

std::vector<CBrickEntity*> CBricksBot::Partner(const CBricksField& field, const CBrickEntity& first)
{
    // A pick left open (its partner's click went astray) is closed with a free tile of its picture.
    if (first.state != CBrickEntity::kFaceUp)
        return {};
    std::vector<CBrickEntity*> lying;
    std::vector<SBrickRecord> records;
    for (CBrickEntity* brick : field.GetBricks()) {
        if (brick->dying)
            continue;
        lying.push_back(brick);
        records.push_back(Record(*brick));
    }
    for (size_t i = 0; i < lying.size(); ++i) {
        CBrickEntity* brick = lying[i];
        if (brick != &first && brick->state == CBrickEntity::kFaceDown && brick->content == 0 &&
            brick->picture == first.picture && BricksRules::IsFree(records, i))
            return {brick};
    }
    return {};
}

}  // namespace LevelCheck

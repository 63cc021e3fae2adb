/** @file MoveToward.cpp The overshoot test shared by the shaking and the moving effectors. */
#include "effectors/MoveToward.h"

#include "Engine/CEntity.h"

#include <cmath>
#include <numbers>

namespace TarnFramework {

namespace {
constexpr float kMaxTurn = 0.1f;  // radians

float AngleBetween(float a, float b)
{
    // Folds the difference into the range 0 to π. For example, a = 3 and b = -3 give d = 6, which
    // returns 2π - 6 ≈ 0.28.
    float d = std::fmod(std::fabs(a - b), 2 * std::numbers::pi_v<float>);
    return d > std::numbers::pi_v<float> ? 2 * std::numbers::pi_v<float> - d : d;
}
}  // namespace

float DistanceTo(const Brannok::CEntity& entity, float tx, float ty)
{
    return std::hypot(tx - entity.x, ty - entity.y);
}

void PlaceAt(Brannok::CEntity& entity, float tx, float ty) { entity.SetPosition(tx, ty); }

bool StepToward(Brannok::CEntity& entity, float tx, float ty, float step)
{
    const float dx = tx - entity.x;
    const float dy = ty - entity.y;
    const float distance = std::hypot(dx, dy);
    // At zero distance there is no direction, so the function returns false and callers use
    // PlaceAt instead.
    if (distance == 0)
        return false;
    const float nx = entity.x + dx / distance * step;
    const float ny = entity.y + dy / distance * step;
    const float before = std::atan2(dy, dx);
    const float after = std::atan2(ty - ny, tx - nx);
    // An overshoot reverses the direction, turning it by about π. For example, a step of 8 taken 5
    // pixels from the point would land 3 pixels past it. Landing exactly on the point also returns
    // false.
    if ((tx == nx && ty == ny) || AngleBetween(before, after) > kMaxTurn)
        return false;
    entity.SetPosition(nx, ny);
    return true;
}

}  // namespace TarnFramework

/** @file MoveToward.h One straight step of an entity toward a point, noticing when it would overshoot. */
#pragma once

namespace Brannok {
class CEntity;
}

namespace TarnFramework {

// Steps the entity's relative position by `step` pixels toward (tx, ty). False, without moving, when the
// step would carry it past the point: the direction to the point would turn by more than 0.1 radian.
bool StepToward(Brannok::CEntity& entity, float tx, float ty, float step);

// Puts the entity on the point.
void PlaceAt(Brannok::CEntity& entity, float tx, float ty);

float DistanceTo(const Brannok::CEntity& entity, float tx, float ty);

}  // namespace TarnFramework

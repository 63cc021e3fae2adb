/** @file AnimationEffectorHelpers.h Reading an animation effector's clock from outside. */
#pragma once

namespace Brannok {

class CAnimationEffector;

// The effector's clock in seconds; 0, with a warning in the log, for a null effector.
float GetCurrentAnimationEffectorTime(CAnimationEffector* effector);

}  // namespace Brannok

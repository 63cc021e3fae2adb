/** @file RunMode.h The run mode bits that timers and animation effectors share. */
#pragma once

#include <cstdint>

namespace Brannok {

// Frame animations number their modes differently; these are only for CTimer and CAnimationEffector.
inline constexpr uint32_t kRunBackward = 1;
inline constexpr uint32_t kRunInert = 2;  // what the constructors set; means nothing
inline constexpr uint32_t kRunLoop = 4;
inline constexpr uint32_t kRunPingPong = 8;

}  // namespace Brannok

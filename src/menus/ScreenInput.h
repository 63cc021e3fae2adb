/** @file ScreenInput.h The any-key test of the start-up screens. */
#pragma once

namespace TarnFramework {

// A key or mouse button went down this frame. Held keys repeat into it too:
// holding a key runs through the logos as pressing it again would.
bool AnyKeyPressed();

}  // namespace TarnFramework

/** @file hgeSystemFont.h The font built into the program (codes 32 to 255, 32 pixels high) for the debug console. */
#pragma once

#include "hgeFont.h"

// A new font the caller owns, or null when the layer cannot make its texture.
hgeFont* hgeCreateSystemFont();

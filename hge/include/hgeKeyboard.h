/** @file hgeKeyboard.h Holding the keyboard for one frame: what the debug console asks of the input layer. */
#pragma once

class HGE;

// The rest of this frame sees no key: presses, releases, characters and key events are dropped;
// mouse buttons and the wheel stay.
void hgeTakeKeyboard(HGE* hge);

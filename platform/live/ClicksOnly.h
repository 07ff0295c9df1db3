// The overlay takes the clicks on its shape, so that they never reach the
// windows below, and no other pointer event: each move over a figure and
// each crossing of a figure's edge would wake korvex for nothing, and Qt
// asks the server about its pointer devices at every crossing.
#pragma once

#include <xcb/xcb.h>

namespace platform::live {

// Narrows what the server sends korvex about the pointer on the window to
// presses and releases (and touches), whatever Qt asked for it.
void TakeClicksOnly(xcb_window_t window);

}  // namespace platform::live

// The overlay takes the clicks on its shape, so that they never reach the
// windows below, and no other pointer event: each move over a figure and
// each crossing of a figure's edge would wake korvex for nothing, and Qt
// asks the server about its pointer devices at every crossing. Nor does it
// take exposes: the frames paint what shows, and every shape that grows
// would wake korvex for them.
#pragma once

#include <xcb/xcb.h>

namespace platform::x11 {

// Narrows what the server sends korvex about the window to presses and
// releases of the pointer (and touches), whatever Qt asked for it, and
// takes the pointer's crossings of the root window out of what it hears.
void TakeClicksOnly(xcb_window_t window);

}  // namespace platform::x11

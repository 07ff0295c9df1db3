// Where the scene's screen lies on the X display. The scene's (0, 0) is the
// primary monitor's top-left corner, which need not be the root window's.
#pragma once

#include <cstdint>

#include "platform/Geometry.h"

namespace platform::x11 {

// The primary monitor's size, read afresh at every call.
int32_t ScreenWidth();
int32_t ScreenHeight();
// The primary monitor's top-left corner in root coordinates.
TPoint ScreenOrigin();
// Every monitor together, in root coordinates.
TRect DesktopBounds();

}  // namespace platform::x11

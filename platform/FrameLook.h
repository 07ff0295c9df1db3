// Where a frame would put anything new on the screen: a presenter that
// knows the frame it painted last sends only the changed parts, and
// nothing for a frame that looks the same.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Frame.h"

namespace platform {

// Where the screen shows something else after the frame than before it: the
// pixels each figure's paint may reach, for the figures that show in one
// frame and not in the other. Where the figures that show in both come in
// another order, which lies on top may have changed: then every figure of
// both. Clipped to the screen; figures wholly off it show nothing.
std::vector<TRect> FrameDamage(const TFrame& before, const TFrame& after, int32_t screenWidth, int32_t screenHeight);

}  // namespace platform

// Whether a frame would put anything new on the screen: a presenter that
// knows the frame it painted last sends nothing for one that looks the same.
#pragma once

#include <cstdint>

#include "platform/Frame.h"

namespace platform {

// Whether the two frames show the same on a screen of the given size: the
// same figures, painted alike and in the same order, among those that reach
// the screen. Figures wholly off the screen show nothing.
bool LookAlike(const TFrame& a, const TFrame& b, int32_t screenWidth, int32_t screenHeight);

}  // namespace platform

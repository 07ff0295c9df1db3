// One line of the trace: the scene and the simulated desktop after a tick,
// as a JSON object with every key present and in a fixed order.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Platform.h"

namespace korvex::sim {

// `frameShape` is the shape this tick handed to the window (at the overlay's
// creation: the one built and held back). Throws TRunFailure when a real is
// not finite, which the scene should never produce.
std::string FormatTraceLine(int64_t tick, platform::HRGN frameShape);

}  // namespace korvex::sim

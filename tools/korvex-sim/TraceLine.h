// One line of the trace: the scene and the simulated desktop after a tick,
// as a JSON object with every key present and in a fixed order.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Regions.h"
#include "scene/SceneState.h"

namespace korvex::sim {

// `frameShape` is the shape of this tick's frame (at the overlay's creation:
// the one held back). Throws TRunFailure when a real is not finite, which
// the scene should never produce.
std::string FormatTraceLine(int64_t tick, const scene::TScene& scene, platform::TRegion frameShape);

}  // namespace korvex::sim

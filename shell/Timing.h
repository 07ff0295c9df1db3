// How long things take in the programs: the title card and the tick.
#pragma once

// The title card stands this long before the overlay takes its place.
inline constexpr int kCardMs = 4000;
// The overlay runs one frame tick this often.
inline constexpr int kTickMs = 50;

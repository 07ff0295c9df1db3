// What korvex-sim accepts as input, shared by the option parser and the
// pointer script reader, and how it refuses the rest.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace korvex::sim {

// Input that keeps the run from starting: reported as one line, exit 2.
class TBadInput : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A run that started and could not be finished (an output that failed), exit 1.
class TRunFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// X11 cannot address a screen larger than this on either side.
inline constexpr int64_t kMaxScreenSide = 32767;

// No edge of the desktop lies farther than this from the screen's origin:
// far past any real desktop, and far enough inside 32 bits that every point
// the scene derives from the pointer (an outline about it, a screen height
// less its height, a capture sinking below it) still fits.
inline constexpr int64_t kMaxDesktopReach = int64_t{1} << 24;

struct TScreenSize {
  int32_t W;
  int32_t H;
};

// A whole decimal integer, optionally negative; nothing else, not even spaces.
std::optional<int64_t> ParseInteger(std::string_view text);

// A screen side in 1..kMaxScreenSide.
std::optional<int32_t> ParseScreenSide(std::string_view text);

}  // namespace korvex::sim

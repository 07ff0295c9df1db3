// Points and rectangles in screen pixels: origin at the primary screen's
// top-left corner, x to the right, y downwards.
#pragma once

#include <cstdint>

namespace platform {

struct TPoint {
  int32_t X;
  int32_t Y;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Right and bottom are excluded.
struct TRect {
  int32_t Left;
  int32_t Top;
  int32_t Right;
  int32_t Bottom;
  friend bool operator==(const TRect&, const TRect&) = default;
};

}  // namespace platform

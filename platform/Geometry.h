// Points and rectangles in screen pixels: origin at the primary screen's
// top-left corner, x to the right, y downwards.
#pragma once

#include <algorithm>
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

// n / d rounded down, for negative n too; d is positive.
inline int32_t FloorDivide(int32_t n, int32_t d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }

// The point of the rectangle nearest to p, as a desktop holds a pointer in
// it; an empty rectangle holds it on its left or top edge.
inline TPoint ClampInto(TPoint p, const TRect& r) {
  return {std::clamp(p.X, r.Left, std::max(r.Left, r.Right - 1)),
          std::clamp(p.Y, r.Top, std::max(r.Top, r.Bottom - 1))};
}

}  // namespace platform

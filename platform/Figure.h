// A figure as it is painted: a closed polygon through its points, or the
// ellipse inscribed in the box of its two corners (right and bottom
// excluded), edged with a pen and filled with a brush, in screen pixels.
#pragma once

#include <cstdint>

#include "platform/Geometry.h"

namespace platform {

struct TColor {
  uint8_t R;
  uint8_t G;
  uint8_t B;
  friend bool operator==(const TColor&, const TColor&) = default;
};

inline constexpr TColor clBlack{0, 0, 0};
inline constexpr TColor clMaroon{128, 0, 0};
inline constexpr TColor clGreen{0, 128, 0};
inline constexpr TColor clRed{255, 0, 0};
inline constexpr TColor clBlue{0, 0, 255};
inline constexpr TColor clYellow{255, 255, 0};

// The most points a polygon may have.
inline constexpr int kMaxPolygonPoints = 16;

struct TFigure {
  enum class TKind : uint8_t { Polygon, Ellipse };
  TKind Kind = TKind::Polygon;
  int32_t Count = 0;
  TPoint Points[kMaxPolygonPoints] = {};
  TColor Pen = clBlack;
  int32_t PenWidth = 1;
  TColor Brush{255, 255, 255};
  friend bool operator==(const TFigure&, const TFigure&) = default;
};

}  // namespace platform

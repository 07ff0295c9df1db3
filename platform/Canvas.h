// The surface the scene paints on: a pen (colour and width) that edges each
// figure and a brush that fills it. Figures are drawn in screen pixels.
#pragma once

#include <cstddef>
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

// The most points a polygon may have: a canvas keeps room for this many.
inline constexpr int kMaxPolygonPoints = 16;

class TRecordedFrame;

class TCanvas {
 public:
  virtual ~TCanvas() = default;
  virtual void SetPenColor(TColor color) = 0;
  virtual void SetPenWidth(int width) = 0;
  virtual void SetBrushColor(TColor color) = 0;
  // A closed polygon through the points, filled with the brush by the
  // winding rule and edged with the pen. Only whole outlines are drawn, so
  // one with too many points fails to compile.
  template <std::size_t N>
  void Polygon(const TPoint (&points)[N]) {
    static_assert(N <= kMaxPolygonPoints, "the canvas has no room for a polygon with this many points");
    Polygon(points, static_cast<int>(N));
  }
  // The ellipse inscribed in the box (right and bottom excluded), filled and
  // edged like a polygon.
  virtual void Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;

 protected:
  // What a canvas draws a polygon with; count is at most kMaxPolygonPoints.
  virtual void Polygon(const TPoint* points, int count) = 0;

 private:
  // A recorded frame passes its polygons on as it took them.
  friend class TRecordedFrame;
};

}  // namespace platform

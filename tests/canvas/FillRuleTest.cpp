// Every desktop's canvas fills a self-crossing outline the same way: by the
// even-odd rule, the loops it winds twice left empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "scene/Shapes.h"
#include "tests/canvas/CanvasImage.h"

namespace korvex::test {
namespace {

using platform::TColor;
using platform::TFigure;
using platform::TPoint;

constexpr int kSide = 120;
constexpr TColor kBackground{0, 0, 0};
constexpr TColor kPen{0, 0, 255};
constexpr TColor kBrush{255, 0, 0};

// How many times the outline winds round the point, and how many of its
// edges a ray from the point to the right crosses.
struct TWinding {
  int Turns = 0;
  int Crossings = 0;
};

TWinding WindingAt(const std::vector<TPoint>& outline, double x, double y) {
  TWinding w;
  for (size_t i = 0; i < outline.size(); ++i) {
    const TPoint a = outline[i];
    const TPoint b = outline[(i + 1) % outline.size()];
    if ((a.Y <= y) == (b.Y <= y)) continue;
    const double crossX = a.X + (y - a.Y) * (b.X - a.X) / (b.Y - a.Y);
    if (crossX <= x) continue;
    ++w.Crossings;
    w.Turns += b.Y > a.Y ? 1 : -1;
  }
  return w;
}

// The distance from the point to the outline's nearest edge.
double DistanceToEdge(const std::vector<TPoint>& outline, double x, double y) {
  double nearest = 1e9;
  for (size_t i = 0; i < outline.size(); ++i) {
    const TPoint a = outline[i];
    const TPoint b = outline[(i + 1) % outline.size()];
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    const double length = dx * dx + dy * dy;
    const double t = length == 0 ? 0 : std::clamp(((x - a.X) * dx + (y - a.Y) * dy) / length, 0.0, 1.0);
    nearest = std::min(nearest, std::hypot(x - (a.X + t * dx), y - (a.Y + t * dy)));
  }
  return nearest;
}

TFigure Polygon(const std::vector<TPoint>& outline) {
  TFigure figure{TFigure::TKind::Polygon, static_cast<int32_t>(outline.size()), {}, kPen, 1, kBrush};
  std::copy(outline.begin(), outline.end(), figure.Points);
  return figure;
}

struct TOutline {
  std::string Name;
  std::vector<TPoint> Points;
  // Whether it winds twice round some of its pixels, which the nonzero
  // rule would fill.
  bool WindsTwice;
};

std::vector<TOutline> Outlines() {
  std::vector<TPoint> cords;
  // Scaled up, so that its loops are wide enough to sample inside.
  for (const TPoint& p : scene::ParachuteShape) cords.push_back({60 + p.X * 3 / 2, 90 + p.Y * 3 / 2});
  // The cords meet three times at the capture point.
  return {{"star", {{60, 5}, {95, 110}, {5, 45}, {115, 45}, {25, 110}}, true}, {"parachute cords", cords, false}};
}

TEST(FillRule, SelfCrossingOutlinesFillByEvenOdd) {
  for (const TOutline& outline : Outlines()) {
    SCOPED_TRACE(outline.Name);
    const std::vector<TColor> pixels = PaintOnCanvas({Polygon(outline.Points)}, kSide, kSide, kBackground);
    int twiceWound = 0;
    int checked = 0;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        // Pixel centres clear of the pen and of where rasterisers differ.
        const double cx = x + 0.5;
        const double cy = y + 0.5;
        if (DistanceToEdge(outline.Points, cx, cy) < 2.5) continue;
        const TWinding w = WindingAt(outline.Points, cx, cy);
        const bool inside = w.Crossings % 2 == 1;
        twiceWound += w.Turns != 0 && !inside;
        ++checked;
        const TColor expected = inside ? kBrush : kBackground;
        ASSERT_EQ(pixels[y * kSide + x], expected) << "pixel " << x << "," << y << ", wound " << w.Turns;
      }
    }
    EXPECT_GT(checked, 1000);
    EXPECT_EQ(twiceWound > 100, outline.WindsTwice);
  }
}

}  // namespace
}  // namespace korvex::test

/*
 * Checks the region PaintArea returns from two sides: it must contain the whole shape, and its
 * pixel count must stay under a limit set for each shape. The limits are multiples of 32 x 32
 * blocks, so some rounding outwards is allowed but filling the gap between distant parts is not.
 */
#include "platform/x11/PaintArea.h"

#include <gtest/gtest.h>

#include <QPolygon>

namespace {

// The rectangles of a QRegion do not overlap, so their sum is the pixel count. The product is
// taken in 64 bits.
int64_t AreaOf(const QRegion& region) {
  int64_t area = 0;
  for (const QRect& r : region) area += int64_t{r.width()} * r.height();
  return area;
}

QRegion Star(int cx, int cy) {
  // The outline crosses itself. Winding fill also keeps parts enclosed twice in the same
  // direction, which an odd-even fill would leave out.
  QPolygon star;
  star << QPoint(cx - 42, cy - 10) << QPoint(cx + 43, cy + 30) << QPoint(cx, cy - 40) << QPoint(cx - 20, cy + 30)
       << QPoint(cx + 30, cy - 20);
  return QRegion(star, Qt::WindingFill);
}

struct TShapeCase {
  const char* name;
  QRegion shape;
  // No more than this many pixels may be repainted for it.
  int64_t maxArea;
};

class PaintAreaTest : public ::testing::TestWithParam<TShapeCase> {};

TEST_P(PaintAreaTest, CoversTheShapeAndLittleElse) {
  const TShapeCase& c = GetParam();
  const QRegion area = platform::x11::PaintArea(c.shape);
  EXPECT_TRUE((c.shape - area).isEmpty()) << "pixels of the shape left unpainted";
  EXPECT_LE(AreaOf(area), c.maxArea);
}

// A seed pixel in one corner and a launcher in the other: what lies between
// must not be repainted, however large the screen.
QRegion Corners(int h) {
  // For h = 768 the ellipse's box starts at (-20, 748) and hangs over the left and bottom edges.
  return QRegion(0, 0, 1, 1) + QRegion(QRect(-20, h - 20, 40, 40), QRegion::Ellipse) + QRegion(0, h - 45, 45, 40);
}

// Both idle cases have the same limit, one block for the seed and 3 x 3 for the launcher, 10240
// pixels in all, though the height differs.
INSTANTIATE_TEST_SUITE_P(Shapes, PaintAreaTest,
                         ::testing::Values(TShapeCase{"seed pixel", QRegion(0, 0, 1, 1), 32 * 32},
                                           TShapeCase{"idle 1024x768", Corners(768), 32 * 32 + 3 * 3 * 32 * 32},
                                           TShapeCase{"idle 3840x2160", Corners(2160), 32 * 32 + 3 * 3 * 32 * 32},
                                           TShapeCase{"star across tile edges", Star(500, 400), 5 * 4 * 32 * 32},
                                           TShapeCase{"star half off the left edge", Star(10, 300), 3 * 4 * 32 * 32},
                                           TShapeCase{"two far bullets",
                                                      QRegion(100, 100, 8, 8) + QRegion(3000, 2000, 8, 8),
                                                      2 * 2 * 2 * 32 * 32}),
                         [](const auto& param) {
                           std::string name = param.param.name;
                           // Test names may hold only letters, digits and underscores, so "seed
                           // pixel" becomes "seed_pixel". Names must still differ after this.
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

}  // namespace

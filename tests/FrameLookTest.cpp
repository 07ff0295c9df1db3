/*
 * Compares pairs of small hand-made frames and checks which rectangles of the screen a repaint
 * would have to cover. A case lists the figures before and after with the expected rectangles; the
 * test builds both frames, asks for the damage in both directions and compares sorted lists.
 */
#include "platform/FrameLook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace korvex::test {
namespace {

using platform::TFigure;
using platform::TFrame;
using platform::TPoint;
using platform::TRect;

// Damage is clipped to this screen: a square at x = 196 paints up to 207, but its rectangle ends
// at 200.
constexpr int kWidth = 200;
constexpr int kHeight = 100;

// A square of side 8 at (x, y), with a pen of the given width.
TFigure Square(int x, int y, int pen = 1, platform::TColor brush = platform::clRed) {
  return {TFigure::TKind::Polygon, 4, {{x, y}, {x + 8, y}, {x + 8, y + 8}, {x, y + 8}}, platform::clBlack, pen, brush};
}

// Keeps the order of the list, since order is part of the look: the later of two overlapping
// figures lies on top.
TFrame FrameOf(const std::vector<TFigure>& figures) {
  TFrame frame;
  for (const TFigure& figure : figures) frame.Figures[frame.FigureCount++].Figure = figure;
  return frame;
}

struct TCase {
  // Also becomes the test's name, so it must be unique and made of letters and digits.
  std::string Name;
  std::vector<TFigure> Before;
  std::vector<TFigure> After;
  // What a repaint must cover, in any order; nothing when they look alike.
  std::vector<TRect> Damage;
};

// Makes the order of the rectangles irrelevant but keeps duplicates, so a rectangle expected twice
// must also be reported twice.
std::vector<TRect> Sorted(std::vector<TRect> rects) {
  std::sort(rects.begin(), rects.end(), [](const TRect& a, const TRect& b) {
    return std::tie(a.Left, a.Top, a.Right, a.Bottom) < std::tie(b.Left, b.Top, b.Right, b.Bottom);
  });
  return rects;
}

void PrintTo(const TCase& c, std::ostream* os) { *os << c.Name; }

class FrameLook : public ::testing::TestWithParam<TCase> {};

TEST_P(FrameLook, TellsWhereTheScreenWouldChange) {
  const TCase& c = GetParam();
  const TFrame before = FrameOf(c.Before);
  const TFrame after = FrameOf(c.After);
  EXPECT_EQ(Sorted(platform::FrameDamage(before, after, kWidth, kHeight)), Sorted(c.Damage));
  // Going back must damage the same places as going forward.
  EXPECT_EQ(Sorted(platform::FrameDamage(after, before, kWidth, kHeight)), Sorted(c.Damage));
}

// A rectangle reaches the pen's width plus 1 past the points, and its right and bottom edges are
// exclusive. The square at 10 has points from 10 to 18, so with a pen of 1 it covers 8 to 21. With
// a pen of 6 the reach is 7: points from -10 to -2 give a right edge of -2 + 7 + 1 = 6, and the
// left is cut to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameLook,
    ::testing::Values(
        TCase{"SameFigures", {Square(10, 10), Square(50, 50)}, {Square(10, 10), Square(50, 50)}, {}},
        // A square's paint reaches 2 pixels past its points with a pen of 1.
        TCase{"OneMoved",
              {Square(10, 10), Square(50, 50)},
              {Square(10, 10), Square(51, 50)},
              {{48, 48, 61, 61}, {49, 48, 62, 61}}},
        TCase{"OnePaintedOtherwise",
              {Square(10, 10)},
              {Square(10, 10, 1, platform::clYellow)},
              {{8, 8, 21, 21}, {8, 8, 21, 21}}},
        // Overlapping figures: which lies on top shows.
        TCase{"OrderSwapped",
              {Square(10, 10), Square(14, 14)},
              {Square(14, 14), Square(10, 10)},
              {{8, 8, 21, 21}, {12, 12, 25, 25}, {8, 8, 21, 21}, {12, 12, 25, 25}}},
        TCase{"OneAdded", {Square(10, 10)}, {Square(10, 10), Square(50, 50)}, {{48, 48, 61, 61}}},
        TCase{"OneOfTwoAlikeGone", {Square(10, 10), Square(10, 10)}, {Square(10, 10)}, {{8, 8, 21, 21}}},
        TCase{"MovedWhollyOffTheScreen", {Square(10, 10), Square(-30, 10)}, {Square(10, 10), Square(10, 130)}, {}},
        TCase{"GoneOffTheScreen", {Square(10, 10), Square(300, 50)}, {Square(10, 10)}, {}},
        TCase{"LeftTheScreen",
              {Square(10, 10), Square(196, 50)},
              {Square(10, 10), Square(206, 50)},
              {{194, 48, 200, 61}}},
        // Its points lie off the screen, its wide pen's paint on it.
        TCase{"PenReachingOntoTheScreen", {Square(10, 10)}, {Square(10, 10), Square(-10, 50, 6)}, {{0, 43, 6, 66}}}),
    [](const ::testing::TestParamInfo<TCase>& param) { return param.param.Name; });

}  // namespace
}  // namespace korvex::test

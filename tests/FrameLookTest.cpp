#include "platform/FrameLook.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace korvex::test {
namespace {

using platform::TFigure;
using platform::TFrame;
using platform::TPoint;

constexpr int kWidth = 200;
constexpr int kHeight = 100;

// A square of side 8 at (x, y), with a pen of the given width.
TFigure Square(int x, int y, int pen = 1, platform::TColor brush = platform::clRed) {
  return {TFigure::TKind::Polygon, 4, {{x, y}, {x + 8, y}, {x + 8, y + 8}, {x, y + 8}}, platform::clBlack, pen, brush};
}

TFrame FrameOf(const std::vector<TFigure>& figures) {
  TFrame frame;
  for (const TFigure& figure : figures) frame.Figures[frame.FigureCount++].Figure = figure;
  return frame;
}

struct TCase {
  std::string Name;
  std::vector<TFigure> Before;
  std::vector<TFigure> After;
  bool Alike;
};

void PrintTo(const TCase& c, std::ostream* os) { *os << c.Name; }

class FrameLook : public ::testing::TestWithParam<TCase> {};

TEST_P(FrameLook, TellsWhetherTheScreenWouldChange) {
  const TCase& c = GetParam();
  EXPECT_EQ(platform::LookAlike(FrameOf(c.Before), FrameOf(c.After), kWidth, kHeight), c.Alike);
  EXPECT_EQ(platform::LookAlike(FrameOf(c.After), FrameOf(c.Before), kWidth, kHeight), c.Alike);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameLook,
    ::testing::Values(
        TCase{"SameFigures", {Square(10, 10), Square(50, 50)}, {Square(10, 10), Square(50, 50)}, true},
        TCase{"OneMoved", {Square(10, 10), Square(50, 50)}, {Square(10, 10), Square(51, 50)}, false},
        TCase{"OnePaintedOtherwise", {Square(10, 10)}, {Square(10, 10, 1, platform::clYellow)}, false},
        // Overlapping figures: which lies on top shows.
        TCase{"OrderSwapped", {Square(10, 10), Square(14, 14)}, {Square(14, 14), Square(10, 10)}, false},
        TCase{"OneAdded", {Square(10, 10)}, {Square(10, 10), Square(50, 50)}, false},
        TCase{"MovedWhollyOffTheScreen", {Square(10, 10), Square(-30, 10)}, {Square(10, 10), Square(10, 130)}, true},
        TCase{"GoneOffTheScreen", {Square(10, 10), Square(300, 50)}, {Square(10, 10)}, true},
        TCase{"LeftTheScreen", {Square(10, 10), Square(196, 50)}, {Square(10, 10), Square(206, 50)}, false},
        // Its points lie off the screen, its wide pen's paint on it.
        TCase{"PenReachingOntoTheScreen", {Square(10, 10)}, {Square(10, 10), Square(-10, 50, 6)}, false}),
    [](const ::testing::TestParamInfo<TCase>& param) { return param.param.Name; });

}  // namespace
}  // namespace korvex::test

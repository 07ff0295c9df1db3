#include <gtest/gtest.h>

#include <numbers>

#include "scene/DrawingUnit.h"
#include "scene/ShapeDefinitionsUnit.h"

namespace {

using DrawingUnit::Extended;
using platform::TPoint;
constexpr Extended kPi = std::numbers::pi_v<Extended>;

TEST(BearingOf, DiagonalsAndOrigin) {
  struct Case {
    Extended x, y, expected;
  };
  for (const Case& c : {Case{0, 0, kPi / 4}, Case{1, 1, kPi / 4}, Case{-1, 1, 3 * kPi / 4},
                        Case{-1, -1, 5 * kPi / 4}, Case{1, -1, 7 * kPi / 4}}) {
    EXPECT_NEAR(static_cast<double>(DrawingUnit::BearingOf(c.x, c.y)), static_cast<double>(c.expected), 1e-15)
        << c.x << "," << c.y;
  }
}

TEST(BearingOf, AxesAreTiltedOffExactly) {
  const Extended tilt = 0.00002L;  // 0.0001 / 5
  EXPECT_GT(DrawingUnit::BearingOf(5, 0), 0);
  EXPECT_NEAR(static_cast<double>(DrawingUnit::BearingOf(5, 0)), 2e-5, 1e-12);
  EXPECT_NEAR(static_cast<double>(DrawingUnit::BearingOf(-5, 0)), static_cast<double>(kPi - tilt), 1e-12);
  EXPECT_NEAR(static_cast<double>(DrawingUnit::BearingOf(0, 5)), static_cast<double>(kPi / 2 - tilt), 1e-12);
  EXPECT_NEAR(static_cast<double>(DrawingUnit::BearingOf(0, -5)), static_cast<double>(3 * kPi / 2 + tilt), 1e-12);
  EXPECT_NE(DrawingUnit::BearingOf(-5, 0), kPi);
  // A negative zero is a zero too.
  EXPECT_EQ(DrawingUnit::BearingOf(-0.0L, 5), DrawingUnit::BearingOf(0, 5));
}

TEST(RotatePoint, AxisPointsLoseAPixelToTheTilt) {
  TPoint q{};
  DrawingUnit::RotatePoint({5, 0}, q, 0);
  EXPECT_EQ(q, (TPoint{4, 0}));
  DrawingUnit::RotatePoint({-22, 0}, q, 0);
  EXPECT_EQ(q, (TPoint{-21, 0}));
}

TEST(RotatePoint, LauncherShapeByAQuarterTurn) {
  ShapeDefinitionsUnit::DefineShapes();
  const TPoint expected[8] = {{-3, 3}, {17, 24}, {15, 26}, {22, 33}, {33, 22}, {26, 15}, {24, 17}, {3, -3}};
  for (int i = 0; i < 8; ++i) {
    TPoint q{};
    DrawingUnit::RotatePoint(ShapeDefinitionsUnit::LauncherShape[i], q, kPi / 4);
    EXPECT_EQ(q, expected[i]) << "point " << i;
  }
}

TEST(RotatePoint, ReadsThePointBeforeWritingTheResult) {
  TPoint p{0, 10};
  DrawingUnit::RotatePoint(p, p, kPi / 4);
  EXPECT_EQ(p, (TPoint{-7, 7}));
}

TEST(Trunc, TowardZero) {
  EXPECT_EQ(DrawingUnit::Trunc(3.9L), 3);
  EXPECT_EQ(DrawingUnit::Trunc(-3.9L), -3);
  EXPECT_EQ(DrawingUnit::Trunc(-0.5L), 0);
  EXPECT_EQ(DrawingUnit::Trunc(0.999L), 0);
}

TEST(Step, AlongTheHeading) {
  EXPECT_EQ(DrawingUnit::StepX(0, 10), 10);
  EXPECT_EQ(DrawingUnit::StepY(0, 10), 0);
  EXPECT_NEAR(static_cast<double>(DrawingUnit::StepY(kPi / 2, 10)), 10, 1e-15);
}

}  // namespace

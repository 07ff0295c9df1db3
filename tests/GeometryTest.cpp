/*
 * Checks the bearing of a vector and the rotation of a point built on it, above all at zero
 * coordinates. A zero is replaced by 0.0001, so a bearing never falls exactly on an axis, and the
 * truncation in the rotation then costs a pixel.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "scene/Scene.h"

namespace {

using platform::TPoint;
using scene::Extended;
constexpr Extended kPi = std::numbers::pi_v<Extended>;

TEST(BearingOf, DiagonalsAndOrigin) {
  struct Case {
    Extended x, y, expected;
  };
  // At the origin both coordinates become 0.0001, which gives the diagonal, pi / 4.
  for (const Case& c : {Case{0, 0, kPi / 4}, Case{1, 1, kPi / 4}, Case{-1, 1, 3 * kPi / 4}, Case{-1, -1, 5 * kPi / 4},
                        Case{1, -1, 7 * kPi / 4}}) {
    EXPECT_NEAR(static_cast<double>(scene::BearingOf(c.x, c.y)), static_cast<double>(c.expected), 1e-15)
        << c.x << "," << c.y;
  }
}

TEST(BearingOf, AxesAreTiltedOffExactly) {
  const Extended tilt = 0.00002L;  // 0.0001 / 5
  EXPECT_GT(scene::BearingOf(5, 0), 0);
  EXPECT_NEAR(static_cast<double>(scene::BearingOf(5, 0)), 2e-5, 1e-12);
  EXPECT_NEAR(static_cast<double>(scene::BearingOf(-5, 0)), static_cast<double>(kPi - tilt), 1e-12);
  EXPECT_NEAR(static_cast<double>(scene::BearingOf(0, 5)), static_cast<double>(kPi / 2 - tilt), 1e-12);
  EXPECT_NEAR(static_cast<double>(scene::BearingOf(0, -5)), static_cast<double>(3 * kPi / 2 + tilt), 1e-12);
  EXPECT_NE(scene::BearingOf(-5, 0), kPi);
  // A negative zero is a zero too.
  EXPECT_EQ(scene::BearingOf(-0.0L, 5), scene::BearingOf(0, 5));
}

TEST(RotatePoint, AxisPointsLoseAPixelToTheTilt) {
  TPoint q{};
  // 5 x cos(0.00002) is just under 5, and truncation makes it 4.
  scene::RotatePoint({5, 0}, q, 0);
  EXPECT_EQ(q, (TPoint{4, 0}));
  scene::RotatePoint({-22, 0}, q, 0);
  EXPECT_EQ(q, (TPoint{-21, 0}));
}

TEST(RotatePoint, ReadsThePointBeforeWritingTheResult) {
  // Source and result are the same object; (0, 10) turned by pi / 4 is about (-7.07, 7.07).
  TPoint p{0, 10};
  scene::RotatePoint(p, p, kPi / 4);
  EXPECT_EQ(p, (TPoint{-7, 7}));
}

}  // namespace

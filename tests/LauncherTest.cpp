/*
 * Moves the pointer, runs a tick and checks the slope, the angle and the painted outline of the
 * barrel in the bottom left corner. The slope is the pointer's height above the bottom edge
 * divided by its x.
 */
#include <numbers>

#include "tests/SceneFixture.h"

namespace korvex::test {
namespace {

namespace sim = platform::sim;
constexpr Extended kPi = std::numbers::pi_v<Extended>;

class Launcher : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    CreateOverlay();
  }
  void TickAt(int32_t x, int32_t y) {
    sim::MoveUserPointer(x, y);
    QuietTick();
  }
  // The barrel, as the frame paints it: the figure before the mound.
  std::vector<TPoint> Barrel() const {
    const auto painted = Painted();
    // Counts from the end, which works while no explosion is showing, as explosions are painted
    // after the mound.
    const TFigure& barrel = painted[painted.size() - 2];
    return {barrel.Points, barrel.Points + barrel.Count};
  }
};

TEST_F(Launcher, AimsAlongTheDiagonal) {
  TickAt(100, H - 100);
  EXPECT_EQ(S.AimSlope, 1);
  EXPECT_EQ(S.AimAngle, kPi / 4);
  const std::vector<TPoint> expected = {{-3, H - 3},  {17, H - 24}, {15, H - 26}, {22, H - 33},
                                        {33, H - 22}, {26, H - 15}, {24, H - 17}, {3, H + 3}};
  EXPECT_EQ(Barrel(), expected);
  const auto painted = Painted();
  const TFigure& mound = painted.back();
  EXPECT_EQ(mound.Kind, TFigure::TKind::Ellipse);
  EXPECT_EQ(mound.Points[0], (TPoint{-20, H - 20}));
  EXPECT_EQ(mound.Points[1], (TPoint{20, H + 20}));
}

TEST_F(Launcher, PointsStraightUpFromTheLeftmostColumn) {
  TickAt(0, 300);
  // In column 0 the division uses 1e-9 in place of x, so the slope is huge but finite and the
  // angle stays just under pi / 2.
  EXPECT_EQ(S.AimSlope, static_cast<Extended>(H - 300) * 1e9L);
  EXPECT_LT(S.AimAngle, kPi / 2);
  EXPECT_GT(S.AimAngle, kPi / 2 - 1e-9L);
}

TEST_F(Launcher, LiesAlmostFlatForTheBottomRowFarRight) {
  TickAt(W - 1, H - 1);
  EXPECT_GT(S.AimAngle, 0);
  EXPECT_LT(S.AimAngle, 0.001L);
  EXPECT_EQ(S.LauncherOutline[3], (TPoint{39, H - 8}));  // the muzzle corner (40, 8) turned by under 0.001 rad
}

TEST_F(Launcher, AimsWhereTheCapturesMovePutThePointerAsTheDesktopHoldsIt) {
  // The capture point sinks below the screen; the desktop keeps the pointer
  // on its bottom row, and the barrel aims there.
  sim::MoveUserPointer(300, 200);
  S.Capturing = true;
  S.CaptureX = 300;
  S.CaptureY = H + 10;
  QuietTick();
  EXPECT_EQ(sim::Pointer(), (TPoint{300, H - 1}));
  // The pointer was held at row H - 1, a height of 1, at x = 300.
  EXPECT_EQ(S.AimSlope, Extended{1} / 300);
}

TEST_F(Launcher, AFailedBarrelMergeBeepsAndTheTickGoesOn) {
  sim::FailRegionMerging(true);
  // A draw of 0 fires a bullet, which shows that the tick did its other work despite the failed
  // merge.
  SetNextDraw(100, 0);
  Tick();
  EXPECT_EQ(sim::Sounds().Beeps, 1);
  EXPECT_EQ(S.Bullets[0].Active, 1);
  EXPECT_FALSE(Painted().empty());
  sim::FailRegionMerging(false);
  Tick();
  // Still one beep: the second tick merged normally and added none.
  EXPECT_EQ(sim::Sounds().Beeps, 1);
}

}  // namespace
}  // namespace korvex::test

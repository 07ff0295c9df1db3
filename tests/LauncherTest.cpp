#include <numbers>

#include "tests/SceneFixture.h"

namespace korvex::test {
namespace {

namespace sim = platform::sim;
using DrawingUnit::Extended;
constexpr Extended kPi = std::numbers::pi_v<Extended>;

class Launcher : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    CreateOverlay();
  }
  void BuildAt(int32_t x, int32_t y) {
    sim::MoveUserPointer(x, y);
    DrawingUnit::BuildFrameRegion();
  }
};

TEST_F(Launcher, AimsAlongTheDiagonal) {
  BuildAt(100, H - 100);
  EXPECT_EQ(S.AimSlope, 1);
  EXPECT_EQ(S.AimAngle, kPi / 4);
  const TPoint expected[8] = {{-3, H - 3},  {17, H - 24}, {15, H - 26}, {22, H - 33},
                              {33, H - 22}, {26, H - 15}, {24, H - 17}, {3, H + 3}};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(S.LauncherOutline[i], expected[i]) << "point " << i;
}

TEST_F(Launcher, PointsStraightUpFromTheLeftmostColumn) {
  BuildAt(0, 300);
  EXPECT_EQ(S.AimSlope, static_cast<Extended>(H - 300) * 1e9L);
  EXPECT_LT(S.AimAngle, kPi / 2);
  EXPECT_GT(S.AimAngle, kPi / 2 - 1e-9L);
}

TEST_F(Launcher, LiesAlmostFlatForTheBottomRowFarRight) {
  BuildAt(W - 1, H - 1);
  EXPECT_GT(S.AimAngle, 0);
  EXPECT_LT(S.AimAngle, 0.001L);
  EXPECT_EQ(S.LauncherOutline[3], (TPoint{39, H - 8}));  // the muzzle corner (40, 8) turned a hair
}

TEST_F(Launcher, AimsAtThePointerReadDuringTheBuild) {
  sim::MoveUserPointer(100, H - 100);
  Tick();
  const TPoint still[8] = {S.LauncherOutline[0], S.LauncherOutline[1], S.LauncherOutline[2], S.LauncherOutline[3],
                           S.LauncherOutline[4], S.LauncherOutline[5], S.LauncherOutline[6], S.LauncherOutline[7]};
  Tick();
  for (int i = 0; i < 8; ++i) EXPECT_EQ(S.LauncherOutline[i], still[i]);
  const auto& barrel = canvas.figures[canvas.figures.size() - 2].points;
  EXPECT_EQ(std::vector<TPoint>(std::begin(still), std::end(still)), barrel);
}

TEST_F(Launcher, AFailedBarrelMergeBeepsAndTheTickGoesOn) {
  sim::FailRegionMerging(true);
  Tick();
  EXPECT_EQ(sim::Sounds().Beeps, 1);
  EXPECT_EQ(S.Bullets[0].Active, 1);
  EXPECT_FALSE(canvas.figures.empty());
  sim::FailRegionMerging(false);
  Tick();
  EXPECT_EQ(sim::Sounds().Beeps, 1);
}

}  // namespace
}  // namespace korvex::test

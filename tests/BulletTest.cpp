/*
 * Checks how the scene fires, moves, drops and hit-tests bullets. The tests write scene state or
 * the next random draw directly, run a tick and read the state back. Aim places a bullet one
 * half-pixel step before its target, so that the tick's own move brings it there.
 */
#include <cmath>

#include "tests/SceneFixture.h"

namespace korvex::test {
namespace {

namespace sim = platform::sim;

class Bullets : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    CreateOverlay();
  }
  // A bullet that will land on (x, y) with its next move.
  void Aim(int slot, Extended x, Extended y) { S.Bullets[slot] = {1, 0.5L, -0.5L, x - 0.5L, y + 0.5L, {}}; }
  int InFlight() const {
    int n = 0;
    for (const auto& b : S.Bullets) n += b.Active;
    return n;
  }
  int Showing() const {
    int n = 0;
    for (const auto& e : S.Explosions) n += e.Active;
    return n;
  }
};

TEST_F(Bullets, AFullPoolDrawsNothing) {
  for (auto& b : S.Bullets) b = {1, 0, 0, 20, 20, {}};
  // One generator step takes 77 to 77 * 134775813 + 1, which wraps modulo 2^32 to 1787803010; a
  // second draw would leave another seed.
  S.RandSeed = 77;
  Tick();
  // Only the missile's draw.
  EXPECT_EQ(S.RandSeed, 77u * 134775813u + 1u);
}

TEST_F(Bullets, FiresOnADrawOfZeroOrOneOnly) {
  for (uint32_t draw : {0u, 1u, 2u}) {
    // Emptied each time, or the bullet fired for draw 1 would still be there and make draw 2 look
    // like a shot.
    S.Bullets[0].Active = 0;
    SetNextDraw(100, draw);
    Tick();
    EXPECT_EQ(S.Bullets[0].Active, draw <= 1 ? 1 : 0) << "draw " << draw;
  }
}

TEST_F(Bullets, ACaptureSpendsTheDrawButFiresNothing) {
  S.Capturing = true;
  S.CaptureY = 300;
  S.RandSeed = 0;
  Tick();
  EXPECT_NE(S.RandSeed, 0u);
  EXPECT_EQ(InFlight(), 0);
}

TEST_F(Bullets, LeavesTheCornerAtTenPixelsATickTowardThePointer) {
  sim::MoveUserPointer(100, H - 200);
  SetNextDraw(100, 0);
  Tick();
  // Fired from the corner and moved once in the same tick.
  const auto& b = S.Bullets[0];
  // The pointer is 100 right of and 200 above the corner at (0, H), a distance of 100 * sqrt(5);
  // scaled to length 10, that gives about (4.47, -8.94).
  EXPECT_NEAR(static_cast<double>(b.VelX), 10 / std::sqrt(5.0), 1e-12);
  EXPECT_NEAR(static_cast<double>(b.VelY), -20 / std::sqrt(5.0), 1e-12);
  EXPECT_EQ(b.X, b.VelX);
  EXPECT_EQ(b.Y, H + b.VelY);
  // Centre (4.47, H - 8.94), truncated before the square is laid around it.
  EXPECT_EQ(b.Outline[0], (TPoint{4 - 4, H - 9 - 4}));
  const auto painted = FiguresFilledWith(platform::clBlack);
  ASSERT_EQ(painted.size(), 1u);
  EXPECT_EQ(painted[0].Points[0], b.Outline[0]);
  EXPECT_EQ(painted[0].Pen, platform::clRed);
}

// The horizontal distance is zero here, so a slope found by division has no value; the speed must
// still be 10, all upward.
TEST_F(Bullets, FromTheLeftmostColumnFliesStraightUp) {
  sim::MoveUserPointer(0, 100);
  SetNextDraw(100, 1);
  Tick();
  EXPECT_NEAR(static_cast<double>(S.Bullets[0].VelX), 0, 1e-9);
  EXPECT_NEAR(static_cast<double>(S.Bullets[0].VelY), -10, 1e-12);
}

TEST_F(Bullets, SurvivesOnTheScreensMarginAndIsDroppedBeyondIt) {
  sim::MoveUserPointer(W / 2, H / 2);
  struct Case {
    Extended x, y;
    bool survives;
  };
  // The margin is five pixels, its edge included. Aim's halves are exact in binary, so -5.5 + 0.5
  // lands on -5 itself.
  const Case cases[] = {{-5, 100, true}, {-5.01L, 100, false}, {W + 5, 100, true}, {W + 5.01L, 100, false},
                        {100, -5, true}, {100, -5.01L, false}, {100, H + 5, true}, {100, H + 5.01L, false}};
  for (const Case& c : cases) {
    Aim(0, c.x, c.y);
    QuietTick();
    EXPECT_EQ(S.Bullets[0].Active, c.survives ? 1 : 0) << c.x << "," << c.y;
  }
}

TEST_F(Bullets, AHitCapturesExplodesAndSounds) {
  sim::MoveUserPointer(400, 300);
  // Both bullets end one pixel off the pointer on each axis; the first hit must not keep the
  // second from counting.
  Aim(0, 401, 299);
  Aim(5, 399, 301);
  QuietTick();
  EXPECT_EQ(InFlight(), 0);
  EXPECT_TRUE(S.Capturing);
  EXPECT_EQ(S.CaptureX, 400);
  EXPECT_EQ(S.CaptureY, 305);
  // Two hits: two explosions at the pointer, two cues.
  ASSERT_EQ(Showing(), 2);
  for (int i : {0, 1}) {
    EXPECT_EQ(S.Explosions[i].X, 400);
    EXPECT_EQ(S.Explosions[i].Y, 300);
    EXPECT_NEAR(static_cast<double>(S.Explosions[i].Scale), 2.5 - 14 * 0.02, 1e-15);
  }
  EXPECT_EQ(sim::Sounds().Cues, 2);
}

TEST_F(Bullets, AHitDuringACaptureMovesTheCapturePoint) {
  S.Capturing = true;
  S.CaptureX = 10;
  S.CaptureY = 20;
  sim::MoveUserPointer(400, 300);
  Aim(0, 400, 300);
  QuietTick();
  EXPECT_EQ(S.CaptureX, 400);
  EXPECT_EQ(S.CaptureY, 305);
}

TEST_F(Bullets, ADroppedBulletIsNotHitTested) {
  sim::MoveUserPointer(W - 1, 300);
  // It lands 5.5 beyond the screen's width, past the margin, and 6.5 from the pointer; the drop
  // must come first.
  Aim(0, W + 5.5L, 300);
  QuietTick();
  EXPECT_EQ(S.Bullets[0].Active, 0);
  EXPECT_FALSE(S.Capturing);
}

TEST_F(Bullets, AHitWithEveryExplosionSlotBusyStillCapturesAndSounds) {
  // X holds the slot's number, so an overwritten slot would show: slot 19 must still read 19.
  for (int i = 0; i < scene::kExplosionSlots; ++i) S.Explosions[i] = {1, static_cast<Extended>(i), 0, 2.5L, {}};
  sim::MoveUserPointer(400, 300);
  Aim(0, 400, 300);
  QuietTick();
  EXPECT_EQ(S.Bullets[0].Active, 0);
  EXPECT_TRUE(S.Capturing);
  EXPECT_EQ(sim::Sounds().Cues, 1);
  EXPECT_EQ(S.Explosions[19].X, 19);
}

}  // namespace
}  // namespace korvex::test

/*
 * Checks what a capture does to the pointer from tick to tick. A capture starts with a bullet hit
 * or is written into the scene by CaptureAt; while it lasts, a tick sinks its point by five
 * pixels, confines the pointer around it and hides the cursor. SetUp has already run one tick, so
 * a test must overwrite any state from it that matters.
 */
#include "tests/SceneFixture.h"

namespace korvex::test {
namespace {

namespace sim = platform::sim;

class Capture : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    CreateOverlay();
    Tick();
  }
  void CaptureAt(int32_t x, int32_t y) {
    S.Capturing = true;
    S.CaptureX = x;
    S.CaptureY = y;
  }
  // Puts a bullet right on the pointer, to hit it in this tick's move.
  void BulletOnPointer() {
    const TPoint p = sim::Pointer();
    S.Bullets[0] = {1, 0, 0, static_cast<Extended>(p.X), static_cast<Extended>(p.Y), {}};
  }
};

TEST_F(Capture, AHitIsShownSinkingInItsOwnTick) {
  sim::MoveUserPointer(400, 300);
  BulletOnPointer();
  QuietTick();
  EXPECT_TRUE(S.Capturing);
  EXPECT_EQ(S.CaptureY, 305);
  EXPECT_EQ(sim::Pointer(), (TPoint{400, 305}));
  EXPECT_EQ(sim::Clip(), (platform::TRect{396, 301, 404, 309}));
  EXPECT_EQ(sim::CursorCount(), -1);
  // The explosion stays where the hit was; parachute and arrow are in the shape.
  EXPECT_EQ(S.Explosions[0].Y, 300);
  EXPECT_TRUE(ShapeContains(400, 305 - 50));  // canopy
  EXPECT_TRUE(ShapeContains(400, 305 + 3));   // arrow
  EXPECT_EQ(FiguresFilledWith(platform::clGreen).size(), 2u);
}

TEST_F(Capture, HoldsThePointerInABoxAroundTheSinkingPoint) {
  CaptureAt(400, 300);
  Tick();
  sim::MoveUserPointer(0, 0);
  EXPECT_EQ(sim::Pointer(), (TPoint{396, 301}));
  sim::MoveUserPointer(1000, 1000);
  // The box runs from (396, 301) to (404, 309); its right and bottom edges are exclusive, so 403
  // and 308 are the furthest the pointer gets.
  EXPECT_EQ(sim::Pointer(), (TPoint{403, 308}));
  Tick();
  EXPECT_EQ(sim::Pointer(), (TPoint{400, 310}));
}

TEST_F(Capture, EndsFiftyPixelsBelowTheScreenWithoutAFinalMove) {
  CaptureAt(400, H + 44);
  Tick();
  // H + 44 sinks to H + 49, one short of the end, so the capture still holds.
  EXPECT_EQ(S.CaptureY, H + 49);
  EXPECT_TRUE(sim::Clip().has_value());
  EXPECT_EQ(sim::Pointer(), (TPoint{400, H - 1}));
  sim::MoveUserPointer(200, 200);  // held in the box, at the bottom row
  Tick();
  EXPECT_FALSE(S.Capturing);
  EXPECT_FALSE(sim::Clip().has_value());
  // The step to H + 54 ends the capture; the pointer stays at the box's left edge, 396, and is not
  // put back to 400.
  EXPECT_EQ(sim::Pointer(), (TPoint{396, H - 1}));
  sim::MoveUserPointer(200, 200);
  EXPECT_EQ(sim::Pointer(), (TPoint{200, 200}));
  EXPECT_EQ(sim::CursorCount(), 0);
  EXPECT_TRUE(FiguresFilledWith(platform::clGreen).empty());
}

TEST_F(Capture, LastsUntilThePointReachesTheDepth) {
  CaptureAt(500, 100);
  int shown = 0;
  while (S.Capturing) {
    Tick();
    shown += !FiguresFilledWith(platform::clGreen).empty();
    ASSERT_LT(shown, 1000);
  }
  // After 143 ticks the point is at 100 + 143 * 5 = 815; the next step, to 820, ends the capture
  // and shows no parachute.
  EXPECT_EQ(shown, 143);
}

TEST_F(Capture, FiresNothingWhileItLasts) {
  CaptureAt(500, 100);
  for (auto& b : S.Bullets) b.Active = 0;
  // Every bullet draw a winning one.
  for (int i = 0; i < 60; ++i) {
    SetNextDraw(100, 0);
    Tick();
    ASSERT_EQ(S.Bullets[0].Active, 0);
  }
  // With the bullet pool full, every launch draw a winning one.
  for (auto& b : S.Bullets) b = {1, 0, 0, 20, 20, {}};
  for (int i = 0; i < 60; ++i) {
    // A full pool spends no bullet draw, so this one goes to the missile launch.
    SetNextDraw(500, 499);
    Tick();
    for (const auto& m : S.Missiles) ASSERT_FALSE(m.Life > 0);
  }
  // 120 ticks sink the point from 100 to 700, short of the end, so both loops ran wholly inside
  // the capture.
  EXPECT_TRUE(S.Capturing);
}

TEST_F(Capture, SettlesTheDisplayCountOnTheWantedSideOnly) {
  struct Case {
    int before;
    bool capturing;
    int after;
  };
  // Windows shows the cursor at a count of 0 or more: hiding lowers 2 to -1 but leaves -3, showing
  // raises -5 to 0 but leaves 4.
  for (const Case& c : {Case{2, true, -1}, Case{-3, true, -3}, Case{-1, true, -1}, Case{4, false, 4},
                        Case{-5, false, 0}, Case{0, false, 0}}) {
    S.DisplayCount = c.before;
    S.Capturing = c.capturing;
    S.CaptureY = 300;
    QuietTick();
    EXPECT_EQ(sim::CursorCount(), c.after) << c.before << (c.capturing ? " captured" : " free");
    EXPECT_EQ(Frame().Pointer.Shown(), !c.capturing);
  }
}

TEST_F(Capture, APointerAboveTheScreenIsCapturedToo) {
  sim::SetDesktop({0, -200, W, H});
  sim::MoveUserPointer(300, -1);
  BulletOnPointer();
  QuietTick();
  EXPECT_TRUE(S.Capturing);
  EXPECT_EQ(S.CaptureY, 4);
  CaptureAt(300, -6);
  Tick();
  EXPECT_TRUE(S.Capturing);
  // Negative coordinates are ordinary here: -6 + 5 gives -1, which must not be taken for the
  // absence of a capture.
  EXPECT_EQ(S.CaptureY, -1);
  EXPECT_EQ(sim::Pointer(), (TPoint{300, -1}));
}

TEST_F(Capture, WithoutACaptureNoParachuteNorArrowIsTouched) {
  // Marker values, which would be lost if the tick laid out either outline anew.
  S.ParachuteOutline[0] = {7, 7};
  S.ArrowOutline[0] = {9, 9};
  Tick();
  EXPECT_EQ(S.ParachuteOutline[0], (TPoint{7, 7}));
  EXPECT_EQ(S.ArrowOutline[0], (TPoint{9, 9}));
  EXPECT_TRUE(FiguresFilledWith(platform::clGreen).empty());
}

}  // namespace
}  // namespace korvex::test

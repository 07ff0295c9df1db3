/*
 * Runs whole ticks of the scene on a simulated desktop and checks what a frame leaves behind: the
 * window's shape, the painted figures in their order, the pointer's visibility and the number of
 * regions still held. The overlay must be created first; that prepares a frame which the first
 * tick hands over. Later tests make region creation or the window itself fail, and the last one
 * runs long enough to meet launches, hits and captures by chance.
 */
#include <cmath>

#include "tests/SceneFixture.h"

namespace korvex::test {
namespace {

namespace sim = platform::sim;
namespace regions = platform::regions;

using FrameTick = SceneTest;

TEST_F(FrameTick, TheGeneratorRepeatsItsSequenceFromZero) {
  EXPECT_EQ(scene.RandomBelow(100), 0u);
  // The first draw moves the seed from 0 to 1, the second to 134775814; 134775814 x 500 / 2^32 is
  // about 15.69, truncated to 15.
  EXPECT_EQ(scene.RandomBelow(500), 15u);
  for (uint32_t value : {0u, 1u, 2u, 99u}) {
    // Other tests force launches through this helper, so it is checked here at both ends of the
    // range.
    SetNextDraw(100, value);
    EXPECT_EQ(scene.RandomBelow(100), value);
  }
}

TEST_F(FrameTick, OverlayCreationShowsOnlyTheSeedAndHidesThePointer) {
  CreateOverlay();
  EXPECT_EQ(regions::Area(WindowShape()), 1);
  EXPECT_TRUE(ShapeContains(0, 0));
  // The first frame is held back, the pointer hidden until the first tick.
  EXPECT_EQ(sim::HeldRegionCount(), 1);
  // The held frame already contains the mound, while the window still shows one pixel.
  EXPECT_TRUE(regions::Contains(sim::HeldShape(), 5, H - 5));
  EXPECT_EQ(sim::CursorCount(), -1);
  EXPECT_FALSE(S.Capturing);
}

TEST_F(FrameTick, FirstTickFiresABulletButNoMissileAndShowsThePointer) {
  CreateOverlay();
  // From a seed of zero the draws are 0 of 100, which fires a bullet, and 15 of 500, short of the
  // 495 a missile needs.
  Tick();
  EXPECT_EQ(S.Bullets[0].Active, 1);
  EXPECT_EQ(S.Bullets[1].Active, 0);
  // Life may be zero or negative for a missile that is not flying, so the test is for "not above
  // zero".
  for (const auto& missile : S.Missiles) EXPECT_FALSE(missile.Life > 0);
  EXPECT_EQ(sim::HeldRegionCount(), 0);
  EXPECT_EQ(sim::CursorCount(), 0);
  // The bullet made its first move and joined the shape and the paint.
  const auto& b = S.Bullets[0];
  EXPECT_TRUE(ShapeContains(scene::Trunc(b.X), scene::Trunc(b.Y)));
  EXPECT_EQ(FiguresFilledWith(platform::clBlack).size(), 1u);
}

TEST_F(FrameTick, AnIdleFrameIsTheSeedTheMoundAndTheBarrel) {
  CreateOverlay();
  // On the diagonal the barrel's corners are known, which the pixel and bounds checks below depend
  // on.
  sim::MoveUserPointer(100, H - 100);
  QuietTick();

  EXPECT_TRUE(ShapeContains(0, 0));
  EXPECT_TRUE(ShapeContains(1, H - 1));    // mound
  // This pixel is about 27 from the corner, beyond the mound's radius of 20, so the barrel alone
  // can cover it.
  EXPECT_TRUE(ShapeContains(19, H - 19));  // barrel
  EXPECT_FALSE(ShapeContains(1, 0));
  EXPECT_FALSE(ShapeContains(W / 2, H / 2));
  const auto bounds = regions::Bounds(WindowShape());
  // The whole mound is in the shape; only its on-screen quarter is seen.
  // Region libraries may end an ellipse a pixel short of its box.
  EXPECT_EQ(bounds.Left, -20);
  // The top comes from the seed pixel in row 0, the right edge from the barrel's muzzle corner at
  // x = 33.
  EXPECT_EQ(bounds.Top, 0);
  EXPECT_EQ(bounds.Right, 33);
  EXPECT_GE(bounds.Bottom, H + 19);
  EXPECT_LE(bounds.Bottom, H + 20);

  // The seed belongs to the shape but is not painted, which leaves the barrel and, over it, the
  // mound.
  ASSERT_EQ(Painted().size(), 2u);
  EXPECT_EQ(Painted()[0].Kind, TFigure::TKind::Polygon);
  EXPECT_EQ(Painted()[1].Kind, TFigure::TKind::Ellipse);
}

TEST_F(FrameTick, PaintsInLayersWithEachFiguresOwnColours) {
  CreateOverlay();
  S.Bullets[3] = {1, 0, 0, 300, 300, {}};
  S.Missiles[2].X = 500;
  S.Missiles[2].Y = 500;
  S.Missiles[2].Life = 100;
  S.Missiles[2].Speed = 10;
  S.Missiles[2].MaxTurn = 0.2L;
  S.Capturing = true;
  S.CaptureX = 700;
  S.CaptureY = 200;
  S.Explosions[0] = {1, 200, 200, 2.5L, {}};
  QuietTick();

  struct Expected {
    TFigure::TKind kind;
    platform::TColor pen;
    int width;
    platform::TColor brush;
    // An ellipse is stored as two corners of its box, hence 2 points.
    size_t points;
  };
  using platform::clBlack, platform::clBlue, platform::clGreen, platform::clMaroon, platform::clRed, platform::clYellow;
  const Expected order[] = {
      {TFigure::TKind::Polygon, clRed, 2, clBlack, 4},      // bullet
      {TFigure::TKind::Polygon, clBlue, 2, clBlack, 5},     // missile body
      {TFigure::TKind::Polygon, clRed, 1, clYellow, 7},     // missile flame
      {TFigure::TKind::Ellipse, clMaroon, 4, clGreen, 2},   // canopy
      {TFigure::TKind::Polygon, clMaroon, 4, clGreen, 11},  // cords
      {TFigure::TKind::Polygon, clBlue, 2, clRed, 8},       // barrel
      {TFigure::TKind::Ellipse, clBlue, 2, clRed, 2},       // mound
      {TFigure::TKind::Polygon, clRed, 2, clYellow, 14},    // explosion
  };
  const auto painted = Painted();
  // Must stop the test on a mismatch, because the loop indexes the painted figures by the length
  // of the expected list.
  ASSERT_EQ(painted.size(), std::size(order));
  for (size_t i = 0; i < std::size(order); ++i) {
    const TFigure& f = painted[i];
    EXPECT_EQ(f.Kind, order[i].kind) << "figure " << i;
    EXPECT_EQ(f.Pen, order[i].pen) << "figure " << i;
    EXPECT_EQ(f.PenWidth, order[i].width) << "figure " << i;
    EXPECT_EQ(f.Brush, order[i].brush) << "figure " << i;
    EXPECT_EQ(static_cast<size_t>(f.Count), order[i].points) << "figure " << i;
  }
  // The arrow shapes the window but is never painted; only the canopy's
  // part above the cords joins the shape.
  EXPECT_EQ(Frame().FigureCount, static_cast<int>(std::size(order)) + 1);
  // The capture point has sunk by 5 within the tick, so these pixels are measured from (700, 205).
  EXPECT_TRUE(ShapeContains(701, 210));
  EXPECT_TRUE(ShapeContains(720, 205 - 45));
  EXPECT_FALSE(ShapeContains(720, 205 - 38));
}

TEST_F(FrameTick, ASeedThatCannotBeMadeKeepsTheWindowsLastShape) {
  CreateOverlay();
  // A good tick comes first, so that the shape to be kept is a full frame and not the seed pixel.
  Tick();
  const auto area = regions::Area(WindowShape());
  sim::FailRegionCreation(true);
  Tick();
  EXPECT_EQ(regions::Area(WindowShape()), area);
  EXPECT_EQ(sim::HeldRegionCount(), 0);
  sim::FailRegionCreation(false);
  Tick();
  EXPECT_EQ(sim::HeldRegionCount(), 0);
}

TEST_F(FrameTick, AShapeTheWindowRefusesIsDestroyed) {
  CreateOverlay();
  // A window that accepts a region takes ownership of it; after a refusal it still belongs to the
  // caller, and the held count would grow with the ticks.
  sim::Window().RefusesShapes = true;
  Ticks(3);
  EXPECT_EQ(sim::HeldRegionCount(), 0);
  EXPECT_EQ(regions::Area(WindowShape()), 1);
}

TEST_F(FrameTick, ALongRunHoldsNoRegionBetweenTicks) {
  CreateOverlay();
  // A generator separate from the scene's own, so the pointer's path is repeatable and does not
  // disturb the scene's draws.
  uint32_t walk = 12345;
  int captures = 0;
  int explosions = 0;
  int missiles = 0;
  for (int tick = 0; tick < 30000; ++tick) {
    if (tick % 40 == 0) {
      walk = walk * 1103515245u + 12345u;
      sim::MoveUserPointer(static_cast<int32_t>(walk % W), static_cast<int32_t>((walk >> 12) % H));
    }
    const bool wasCapturing = S.Capturing;
    Tick();
    // Asserts rather than expects, so a leak is reported at its first tick and not thousands of
    // times.
    ASSERT_EQ(sim::HeldRegionCount(), 0) << "tick " << tick;
    ASSERT_TRUE(ShapeContains(0, 0)) << "tick " << tick;
    captures += !wasCapturing && S.Capturing;
    // Adds up the stars active after each tick, so one star counts several times; the check below
    // needs no more than a nonzero sum.
    for (const auto& e : S.Explosions) explosions += e.Active;
    for (const auto& m : S.Missiles) {
      ASSERT_TRUE(std::isfinite(m.X) && std::isfinite(m.Y) && std::isfinite(m.Heading));
      missiles += m.Life == 399;  // launched this tick
    }
    // The pointer shows exactly when no capture holds it.
    ASSERT_EQ(sim::CursorCount(), S.Capturing ? -1 : 0) << "tick " << tick;
  }
  // Without these minimums the run could pass without ever reaching the code that captures,
  // explodes and launches.
  EXPECT_GT(captures, 10);
  EXPECT_GT(explosions, 0);
  EXPECT_GT(missiles, 0);
}

}  // namespace
}  // namespace korvex::test

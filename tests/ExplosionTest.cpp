/*
 * Runs stars through ticks of a simulated desktop, either placed by hand in the scene's slots or
 * started by a bullet hit, and reads back the window's shape, the painted figures and the sounds.
 * A star loses 0.28 of its scale per tick, which decides how long it lives. The sound test also
 * replaces the desktop's answer about files.
 */
#include <string>
#include <vector>

#include "tests/SceneFixture.h"

namespace korvex::test {
namespace {

namespace sim = platform::sim;

class Explosions : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    CreateOverlay();
  }
  void Spawn(int slot, Extended x, Extended y, Extended scale) { S.Explosions[slot] = {1, x, y, scale, {}}; }
  // Puts a bullet right on the pointer, to hit it in this tick's move.
  void BulletOnPointer() {
    // At zero velocity the bullet's move leaves it where it stands, so the pointer must be in
    // place before this call.
    const TPoint p = sim::Pointer();
    S.Bullets[0] = {1, 0, 0, static_cast<Extended>(p.X), static_cast<Extended>(p.Y), {}};
  }
};

TEST_F(Explosions, LiveNineOrSixFramesAndArePaintedInAllButTheLast) {
  struct Case {
    Extended scale;
    int inShape, painted;
  };
  // After creation the window's shape is a single pixel; a tick must add the mound and barrel
  // before the idle area is measured.
  QuietTick();
  const auto idleArea = platform::regions::Area(WindowShape());
  // Scale 2.5 passes zero on the ninth tick (2.5 - 9 x 0.28 = -0.02), scale 1.5 on the sixth (1.5
  // - 6 x 0.28 = -0.18).
  for (const Case& c : {Case{2.5L, 9, 8}, Case{1.5L, 6, 5}}) {
    Spawn(0, 500, 400, c.scale);
    int inShape = 0;
    int painted = 0;
    // Twelve frames outlast the longer life, so a star that stayed too long would be counted.
    for (int frame = 0; frame < 12; ++frame) {
      QuietTick();
      inShape += platform::regions::Area(WindowShape()) > idleArea;
      painted += FiguresFilledWith(platform::clYellow).size() == 1;
    }
    EXPECT_EQ(inShape, c.inShape) << "scale " << c.scale;
    EXPECT_EQ(painted, c.painted) << "scale " << c.scale;
  }
}

TEST_F(Explosions, ShrinkPointByPointFromTheirTruncatedCentre) {
  Spawn(0, 500, 400, 2.5L);
  Spawn(1, 499.9L, 300.7L, 1.5L);
  QuietTick();
  const auto& e = S.Explosions[0];
  EXPECT_EQ(e.Outline[0], (TPoint{458, 300}));  // -17 x 2.5 = -42.5, truncated to -42
  EXPECT_EQ(e.Outline[1], (TPoint{509, 358}));  // drawn at 2.48
  EXPECT_NEAR(static_cast<double>(e.Scale), 2.5 - 14 * 0.02, 1e-15);
  // Point 0 at size 1.5: (-25.5, -60) truncated, about (499, 300).
  EXPECT_EQ(S.Explosions[1].Outline[0], (TPoint{499 - 25, 300 - 60}));
  const auto stars = FiguresFilledWith(platform::clYellow);
  ASSERT_EQ(stars.size(), 2u);
  EXPECT_EQ(stars[0].Points[0], e.Outline[0]);
  EXPECT_EQ(stars[0].Pen, platform::clRed);
  EXPECT_EQ(stars[0].PenWidth, 2);
}

TEST_F(Explosions, TheLastStarIsShapedButNotPainted) {
  Spawn(0, 500, 400, 2.5L);
  for (int i = 0; i < 9; ++i) QuietTick();
  EXPECT_EQ(S.Explosions[0].Active, 0);
  EXPECT_TRUE(ShapeContains(500, 400));
  EXPECT_TRUE(FiguresFilledWith(platform::clYellow).empty());
  // Past zero the last points flip to the far side of the centre.
  EXPECT_LT(S.Explosions[0].Scale, 0);
  QuietTick();
  EXPECT_FALSE(ShapeContains(500, 400));
}

TEST_F(Explosions, AHitTakesTheLowestFreeSlot) {
  for (int i = 0; i < scene::kExplosionSlots; ++i) Spawn(i, 10 * i, 10, 1.5L);
  S.Explosions[7].Active = 0;
  sim::MoveUserPointer(400, 300);
  BulletOnPointer();
  QuietTick();
  EXPECT_EQ(S.Explosions[7].X, 400);
  // The new star has already shrunk once in the tick of the hit, from 2.5 to 2.22.
  EXPECT_NEAR(static_cast<double>(S.Explosions[7].Scale), 2.5 - 14 * 0.02, 1e-15);
  EXPECT_EQ(S.Explosions[8].X, 80);
}

class SoundFile : public Explosions {
 protected:
  // The answer installed by the test refers to a vector local to the test body, which is gone by
  // now, so it must not stay installed.
  void TearDown() override {
    sim::AnswerFileTests(nullptr);
    Explosions::TearDown();
  }
};

TEST_F(SoundFile, PlaysOnlyWhenTheDesktopHasAFileOfThatName) {
  // A fresh desktop has no files.
  sim::MoveUserPointer(400, 300);
  BulletOnPointer();
  QuietTick();
  EXPECT_EQ(sim::Sounds().Cues, 1);
  EXPECT_EQ(sim::Sounds().Played, 0);
  EXPECT_FALSE(Frame().PlaysSound);

  std::vector<std::string> asked;
  sim::AnswerFileTests([&](const char* name) {
    asked.emplace_back(name);
    return true;
  });
  // Two hits in one tick: two cues, each starting the sound anew.
  S.Capturing = false;
  sim::ClearSounds();
  BulletOnPointer();
  S.Bullets[1] = S.Bullets[0];
  QuietTick();
  EXPECT_EQ(Frame().SoundCues, 2);
  EXPECT_TRUE(Frame().PlaysSound);
  EXPECT_EQ(sim::Sounds().Played, 2);
  // The desktop is asked once a tick.
  EXPECT_EQ(asked, (std::vector<std::string>(1, "Explode.wav")));
}

}  // namespace
}  // namespace korvex::test

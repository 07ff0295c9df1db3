#include <cmath>
#include <numbers>

#include "tests/SceneFixture.h"

namespace korvex::test {
namespace {

namespace sim = platform::sim;
using scene::TMissile;
constexpr Extended kPi = std::numbers::pi_v<Extended>;

class Missiles : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    CreateOverlay();
  }
  // A missile in flight, by hand.
  TMissile& Place(int slot, Extended x, Extended y, Extended heading = 0, Extended speed = 10) {
    TMissile& m = S.Missiles[slot];
    m.X = x;
    m.Y = y;
    m.Heading = heading;
    m.Speed = speed;
    m.Life = 100;
    m.MaxTurn = kPi / 15;
    return m;
  }
  // A missile that keeps its heading, beside others that keep theirs: with
  // the pointer far ahead on their line they all speed up alike and keep
  // their distances.
  TMissile& PlaceInLine(int slot, Extended x, Extended y, Extended heading) {
    TMissile& m = Place(slot, x, y, heading);
    m.MaxTurn = 0;
    return m;
  }
  // Every bullet slot taken by a bullet at rest far from the pointer, so
  // that the tick's first draw is the launch's.
  void FillBulletPool() {
    for (auto& b : S.Bullets) b = {1, 0, 0, 20, 20, {}};
  }
  int Showing() const {
    int n = 0;
    for (const auto& e : S.Explosions) n += e.Active;
    return n;
  }
};

TEST_F(Missiles, AFullPoolDrawsNothing) {
  for (int i = 0; i < scene::kMissileSlots; ++i) Place(i, 100 * i, 100);
  S.RandSeed = 5;
  Tick();
  // Only the bullet's draw.
  EXPECT_EQ(S.RandSeed, 5u * 134775813u + 1u);
}

TEST_F(Missiles, LaunchOnADrawOf495OrMoreWithoutACapture) {
  struct Case {
    uint32_t draw;
    bool capturing, launches;
  };
  for (const Case& c :
       {Case{494, false, false}, Case{495, false, true}, Case{499, false, true}, Case{495, true, false}}) {
    S.Missiles[0].Life = 0;
    S.Capturing = c.capturing;
    S.CaptureY = 300;
    FillBulletPool();
    SetNextDraw(500, c.draw);
    const uint32_t before = S.RandSeed;
    Tick();
    EXPECT_NE(S.RandSeed, before);
    EXPECT_EQ(S.Missiles[0].Life > 0, c.launches) << c.draw;
    if (c.launches) {
      // Launched from the corner, and steered once in the same tick.
      const TMissile& m = S.Missiles[0];
      EXPECT_EQ(m.Life, 399);
      EXPECT_EQ(m.MaxTurn, kPi / 15);
      EXPECT_EQ(std::abs(m.Speed - 15), 1);
      EXPECT_NEAR(static_cast<double>(std::hypot(m.X, m.Y - H)), static_cast<double>(m.Speed), 1e-12);
    }
  }
}

TEST_F(Missiles, LaunchHeadingMirrorsTheAimAboutTheDiagonalAndTurnsOnce) {
  // Pointers whose bearing from the corner is far off the launch heading:
  // the first turn is the largest, which shows where the heading started.
  struct Case {
    int32_t x, y;
    Extended heading;
  };
  const Extended aimFarRight = std::atan(Extended{1} / (W - 1));
  for (const Case& c : {Case{0, 300, 2 * kPi + kPi / 60 - kPi / 15},
                        Case{W - 1, H - 1, 3 * kPi / 2 + kPi / 60 + aimFarRight + kPi / 15}}) {
    S.Missiles[0].Life = 0;
    sim::MoveUserPointer(c.x, c.y);
    FillBulletPool();
    SetNextDraw(500, 499);
    Tick();
    EXPECT_NEAR(static_cast<double>(S.Missiles[0].Heading), static_cast<double>(c.heading), 1e-11) << c.x;
  }
}

TEST_F(Missiles, SpeedUpOnCourseAndSlowWhileTurning) {
  // The pointer at bearing b from the missile; headings chosen so that the
  // turn comes out exactly as wanted.
  sim::MoveUserPointer(600, 305);
  const Extended b = scene::BearingOf(100, 5);
  struct Case {
    Extended heading, speed, newSpeed;
  };
  const Extended band = kPi / 90;
  for (const Case& c : {Case{b, 10, 11}, Case{b, 15, 15}, Case{b - band, 10, 9}, Case{b + band, 10, 9},
                        Case{b - band / 2, 10, 11}, Case{b - 1, 1, 1}}) {
    TMissile& m = Place(0, 500, 300, c.heading, c.speed);
    QuietTick();
    EXPECT_EQ(m.Speed, c.newSpeed) << "heading " << c.heading;
  }
}

TEST_F(Missiles, TurnAtMostMaxTurnAndWrapTheHeading) {
  sim::MoveUserPointer(600, 305);
  const Extended b = scene::BearingOf(100, 5);
  // A turn of exactly pi is not wrapped: it is limited to +MaxTurn.
  TMissile& m = Place(0, 500, 300, b + kPi);
  QuietTick();
  EXPECT_EQ(m.Heading, b + kPi - kPi / 15);
  // Across zero the heading wraps into [0, 2 pi).
  Place(0, 500, 300, 2 * kPi - 0.01L);
  QuietTick();
  EXPECT_NEAR(static_cast<double>(m.Heading), static_cast<double>(b), 1e-15);
  Place(0, 500, 300, 0.01L);
  sim::MoveUserPointer(600, 295);
  QuietTick();
  EXPECT_GT(m.Heading, 6);
}

TEST_F(Missiles, HitAfterTheBulletsInTheSameTick) {
  sim::MoveUserPointer(600, 300);
  S.Bullets[4] = {1, 0, 0, 600, 300, {}};
  Place(3, 590, 300, scene::BearingOf(10, 0), 9);
  QuietTick();
  EXPECT_EQ(S.Bullets[4].Active, 0);
  EXPECT_LT(S.Missiles[3].Life, 0);
  EXPECT_EQ(Showing(), 2);
  EXPECT_EQ(sim::Sounds().Cues, 2);
  EXPECT_EQ(S.CaptureY, 305);
}

TEST_F(Missiles, TheLastStepStillHits) {
  sim::MoveUserPointer(600, 300);
  TMissile& m = Place(0, 590, 300, scene::BearingOf(10, 0), 9);
  m.Life = 1;
  QuietTick();
  EXPECT_TRUE(S.Capturing);
  EXPECT_EQ(m.Life, -1);
}

TEST_F(Missiles, FlyOffTheScreenUntilTheirLifeRunsOut) {
  sim::MoveUserPointer(W - 1, 0);
  TMissile& m = Place(0, -500, H + 500, kPi);
  m.Life = 3;
  QuietTick();
  QuietTick();
  EXPECT_TRUE(m.Life > 0);
  EXPECT_EQ(FiguresFilledWith(platform::clYellow).size(), 1u);
  QuietTick();
  EXPECT_EQ(m.Life, 0);
  EXPECT_EQ(Showing(), 0);
  EXPECT_TRUE(FiguresFilledWith(platform::clYellow).empty());
}

TEST_F(Missiles, CollideCloserThanTwelvePixels) {
  sim::MoveUserPointer(W - 1, 100);
  struct Case {
    Extended dx;
    bool collide;
  };
  for (const Case& c : {Case{12, false}, Case{11.99L, true}}) {
    for (auto& e : S.Explosions) e.Active = 0;
    PlaceInLine(0, 100, 100, 0);
    PlaceInLine(1, 100 + c.dx, 100, 0);
    QuietTick();
    EXPECT_EQ(S.Missiles[1].Life < 0, c.collide) << c.dx;
    EXPECT_EQ(S.Missiles[0].Life < 0, c.collide) << c.dx;
    EXPECT_EQ(Showing(), c.collide ? 1 : 0);
  }
  // At slot 0's missile, one step of 11 pixels on.
  EXPECT_EQ(S.Explosions[0].X, 111);
  EXPECT_EQ(S.Explosions[0].Y, 100);
  EXPECT_NEAR(static_cast<double>(S.Explosions[0].Scale), 1.5 - 14 * 0.02, 1e-15);
}

TEST_F(Missiles, ASlotNotInFlightStillDestroysMissilesNearIt) {
  // Slot 0 has never flown and stands at (0, 0); slot 1 steps toward it.
  PlaceInLine(1, 10, 5, kPi);
  QuietTick();
  EXPECT_LT(S.Missiles[1].Life, 0);
  ASSERT_EQ(Showing(), 1);
  EXPECT_EQ(S.Explosions[0].X, 0);
  EXPECT_EQ(S.Explosions[0].Y, 0);
  EXPECT_EQ(sim::Sounds().Cues, 1);
}

TEST_F(Missiles, ThreeInARowExplodeAtTheLowerSlotOfEachPair) {
  sim::MoveUserPointer(W - 1, 100);
  PlaceInLine(0, 100, 100, 0);
  PlaceInLine(1, 110, 100, 0);
  PlaceInLine(2, 120, 100, 0);
  QuietTick();
  for (int i : {0, 1, 2}) EXPECT_LT(S.Missiles[i].Life, 0);
  ASSERT_EQ(Showing(), 2);
  EXPECT_EQ(S.Explosions[0].X, 111);
  EXPECT_EQ(S.Explosions[1].X, 121);
}

TEST_F(Missiles, AreDrawnNoseFirstAlongTheirHeadingBodyUnderFlame) {
  const TMissile& m = PlaceInLine(0, 500, 300, 0);
  QuietTick();
  const TPoint at{scene::Trunc(m.X), scene::Trunc(m.Y)};
  EXPECT_EQ(m.Body[3], (TPoint{at.X + 4, at.Y}));    // nose (5, 0), tilted off the axis by under a pixel
  EXPECT_EQ(m.Flame[3], (TPoint{at.X - 21, at.Y}));  // (-22, 0), likewise
  const auto painted = Painted();
  ASSERT_GE(painted.size(), 2u);
  EXPECT_EQ(painted[0].Points[3], m.Body[3]);
  EXPECT_EQ(painted[0].Brush, platform::clBlack);
  EXPECT_EQ(painted[1].Points[3], m.Flame[3]);
  EXPECT_EQ(painted[1].Brush, platform::clYellow);

  PlaceInLine(0, 500, 300, kPi / 2);
  QuietTick();
  EXPECT_EQ(m.Body[3], (TPoint{scene::Trunc(m.X), scene::Trunc(m.Y) + 4}));
}

}  // namespace
}  // namespace korvex::test

#include <cmath>
#include <numbers>

#include "tests/SceneFixture.h"

namespace korvex::test {
namespace {

namespace sim = platform::sim;
using DrawingUnit::Extended;
using DrawingUnit::TMissile;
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
  int Showing() const {
    int n = 0;
    for (const auto& e : S.Explosions) n += e.Active;
    return n;
  }
};

TEST_F(Missiles, AFullPoolDrawsNothing) {
  for (int i = 0; i < DrawingUnit::kMissileSlots; ++i) Place(i, 100 * i, 100);
  S.RandSeed = 5;
  DrawingUnit::LaunchMissile();
  EXPECT_EQ(S.RandSeed, 5u);
}

TEST_F(Missiles, LaunchOnADrawOf495OrMoreWithoutACapture) {
  struct Case {
    uint32_t draw;
    bool capturing, launches;
  };
  for (const Case& c : {Case{494, false, false}, Case{495, false, true}, Case{499, false, true},
                        Case{495, true, false}}) {
    S.Missiles[0].Life = 0;
    S.Capturing = c.capturing;
    SetNextDraw(500, c.draw);
    const uint32_t before = S.RandSeed;
    DrawingUnit::LaunchMissile();
    EXPECT_NE(S.RandSeed, before);
    EXPECT_EQ(S.Missiles[0].Life > 0, c.launches) << c.draw;
    if (c.launches) {
      const TMissile& m = S.Missiles[0];
      EXPECT_EQ(m.Speed, 15);
      EXPECT_EQ(m.Life, 400);
      EXPECT_EQ(m.X, 0);
      EXPECT_EQ(m.Y, H);
      EXPECT_EQ(m.MaxTurn, kPi / 15);
    }
  }
}

TEST_F(Missiles, LaunchHeadingMirrorsTheAimAboutTheDiagonal) {
  struct Case {
    int32_t x, y;
    Extended heading;
  };
  for (const Case& c : {Case{200, H - 200, 7 * kPi / 4 + kPi / 60}, Case{0, 300, 2 * kPi + kPi / 60}}) {
    S.Missiles[0].Life = 0;
    sim::MoveUserPointer(c.x, c.y);
    SetNextDraw(500, 499);
    DrawingUnit::LaunchMissile();
    EXPECT_NEAR(static_cast<double>(S.Missiles[0].Heading), static_cast<double>(c.heading), 1e-11) << c.x;
  }
  // Above 2 pi until the first step brings it back.
  EXPECT_GT(S.Missiles[0].Heading, 2 * kPi);
  DrawingUnit::SteerMissiles();
  EXPECT_GE(S.Missiles[0].Heading, 0);
  EXPECT_LT(S.Missiles[0].Heading, 2 * kPi);
}

TEST_F(Missiles, SpeedUpOnCourseAndSlowWhileTurning) {
  // The pointer at bearing b from the missile; headings chosen so that the
  // turn comes out exactly as wanted.
  sim::MoveUserPointer(600, 305);
  const Extended b = DrawingUnit::BearingOf(100, 5);
  struct Case {
    Extended heading, speed, newSpeed;
  };
  const Extended band = kPi / 90;
  for (const Case& c : {Case{b, 10, 11}, Case{b, 15, 15}, Case{b - band, 10, 9}, Case{b + band, 10, 9},
                        Case{b - band / 2, 10, 11}, Case{b - 1, 1, 1}}) {
    TMissile& m = Place(0, 500, 300, c.heading, c.speed);
    DrawingUnit::SteerMissiles();
    EXPECT_EQ(m.Speed, c.newSpeed) << "heading " << c.heading;
  }
}

TEST_F(Missiles, TurnAtMostMaxTurnAndWrapTheHeading) {
  sim::MoveUserPointer(600, 305);
  const Extended b = DrawingUnit::BearingOf(100, 5);
  // A turn of exactly pi is not wrapped: it is limited to +MaxTurn.
  TMissile& m = Place(0, 500, 300, b + kPi);
  DrawingUnit::SteerMissiles();
  EXPECT_EQ(m.Heading, b + kPi - kPi / 15);
  // Across zero the heading wraps into [0, 2 pi).
  Place(0, 500, 300, 2 * kPi - 0.01L);
  DrawingUnit::SteerMissiles();
  EXPECT_NEAR(static_cast<double>(m.Heading), static_cast<double>(b), 1e-15);
  Place(0, 500, 300, 0.01L);
  sim::MoveUserPointer(600, 295);
  DrawingUnit::SteerMissiles();
  EXPECT_GT(m.Heading, 6);
}

TEST_F(Missiles, HitAfterTheBulletsInTheSameTick) {
  sim::MoveUserPointer(600, 300);
  S.Bullets[4] = {1, 0, 0, 600, 300, {}};
  Place(3, 590, 300, DrawingUnit::BearingOf(10, 0), 9);
  Tick();
  EXPECT_EQ(S.Bullets[4].Active, 0);
  EXPECT_LT(S.Missiles[3].Life, 0);
  EXPECT_EQ(Showing(), 2);
  EXPECT_EQ(sim::Sounds().Cues, 2);
  EXPECT_EQ(S.CaptureY, 305);
}

TEST_F(Missiles, TheLastStepStillHits) {
  sim::MoveUserPointer(600, 300);
  TMissile& m = Place(0, 590, 300, DrawingUnit::BearingOf(10, 0), 9);
  m.Life = 1;
  DrawingUnit::SteerMissiles();
  EXPECT_TRUE(S.Capturing);
  EXPECT_EQ(m.Life, -1);
}

TEST_F(Missiles, FlyOffTheScreenUntilTheirLifeRunsOut) {
  sim::MoveUserPointer(W - 1, 0);
  TMissile& m = Place(0, -500, H + 500, kPi);
  m.Life = 3;
  DrawingUnit::SteerMissiles();
  DrawingUnit::SteerMissiles();
  EXPECT_TRUE(m.Life > 0);
  DrawingUnit::SteerMissiles();
  EXPECT_EQ(m.Life, 0);
  EXPECT_EQ(Showing(), 0);
}

TEST_F(Missiles, CollideCloserThanTwelvePixels) {
  struct Case {
    Extended dx;
    bool collide;
  };
  for (const Case& c : {Case{12, false}, Case{11.99L, true}}) {
    DrawingUnit::ResetExplosions();
    Place(0, 100, 100);
    Place(1, 100 + c.dx, 100);
    DrawingUnit::CollideMissile(0);
    EXPECT_EQ(S.Missiles[1].Life < 0, c.collide) << c.dx;
    EXPECT_EQ(S.Missiles[0].Life < 0, c.collide) << c.dx;
    EXPECT_EQ(Showing(), c.collide ? 1 : 0);
  }
  EXPECT_EQ(S.Explosions[0].X, 100);
  EXPECT_EQ(S.Explosions[0].Scale, 1.5L);
}

TEST_F(Missiles, ASlotNotInFlightStillDestroysMissilesNearIt) {
  // Slot 0 has never flown and stands at (0, 0).
  Place(1, 5, 5);
  DrawingUnit::CollideMissile(0);
  EXPECT_LT(S.Missiles[1].Life, 0);
  ASSERT_EQ(Showing(), 1);
  EXPECT_EQ(S.Explosions[0].X, 0);
  EXPECT_EQ(S.Explosions[0].Y, 0);
  EXPECT_EQ(sim::Sounds().Cues, 1);
}

TEST_F(Missiles, ThreeInARowExplodeAtTheLowerSlotOfEachPair) {
  Place(0, 100, 100);
  Place(1, 110, 100);
  Place(2, 120, 100);
  for (int a = 0; a < DrawingUnit::kMissileSlots; ++a) DrawingUnit::CollideMissile(a);
  for (int i : {0, 1, 2}) EXPECT_LT(S.Missiles[i].Life, 0);
  ASSERT_EQ(Showing(), 2);
  EXPECT_EQ(S.Explosions[0].X, 100);
  EXPECT_EQ(S.Explosions[1].X, 110);
}

TEST_F(Missiles, AreDrawnNoseFirstAlongTheirHeading) {
  Place(0, 500, 300, 0);
  DrawingUnit::AddMissileRegions();
  const TMissile& m = S.Missiles[0];
  EXPECT_EQ(m.Body[3], (TPoint{504, 300}));   // nose (5, 0), tilted off the axis a hair
  EXPECT_EQ(m.Flame[3], (TPoint{479, 300}));  // (-22, 0), likewise
  Place(0, 500, 300, kPi / 2);
  DrawingUnit::AddMissileRegions();
  EXPECT_EQ(m.Body[3].X, 500);
  EXPECT_EQ(m.Body[3].Y, 304);
}

}  // namespace
}  // namespace korvex::test

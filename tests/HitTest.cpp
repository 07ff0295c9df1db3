#include <ostream>
#include <tuple>

#include "tests/SceneFixture.h"

namespace korvex::test {
namespace {

namespace sim = platform::sim;
using scene::TScene;

// A bullet or a missile in slot 0, set to land exactly on a point with its
// next move.
struct TActor {
  const char* Name;
  void (*LandOn)(TScene& s, Extended x, Extended y);
  bool (*InFlight)(const TScene& s);
};

const TActor kActors[] = {
    {"Bullet", [](TScene& s, Extended x, Extended y) { s.Bullets[0] = {1, 0.5L, -0.5L, x - 0.5L, y + 0.5L, {}}; },
     [](const TScene& s) { return s.Bullets[0].Active == 1; }},
    // Heading along +X, unable to turn, and at rest: whether it turns or not,
    // its speed comes out at the minimum of 1, so it steps exactly one pixel.
    {"Missile", [](TScene& s, Extended x, Extended y) { s.Missiles[0] = {x - 1, y, 0, 0, 100, 0, {}, {}}; },
     [](const TScene& s) { return s.Missiles[0].Life > 0; }},
};

// Where the figure lands, relative to the pointer.
struct THitCase {
  Extended Dx, Dy;
  bool Hits;
};

const THitCase kHitCases[] = {
    {0, 0, true},     {7.9L, 7.9L, true}, {-7.9L, -7.9L, true}, {7.9L, -7.9L, true}, {-7.9L, 7.9L, true},
    {8, 0, false},    {-8, 0, false},     {0, 8, false},        {0, -8, false},      {7.9L, 8, false},
    {8, 7.9L, false}, {-7.9L, -8, false}, {-8, -7.9L, false},
};

void PrintTo(const TActor& actor, std::ostream* os) { *os << actor.Name; }
void PrintTo(const THitCase& c, std::ostream* os) { *os << "(" << c.Dx << ", " << c.Dy << ")"; }

class Hits : public SceneTest, public ::testing::WithParamInterface<std::tuple<TActor, THitCase>> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    CreateOverlay();
  }
};

TEST_P(Hits, InsideTheOpenSquareOfSixteenAboutThePointerCaptureIt) {
  const auto& [actor, c] = GetParam();
  constexpr int32_t kX = 400;
  constexpr int32_t kY = 300;
  sim::MoveUserPointer(kX, kY);
  actor.LandOn(S, kX + c.Dx, kY + c.Dy);
  QuietTick();

  EXPECT_EQ(actor.InFlight(S), !c.Hits);
  EXPECT_EQ(S.Capturing, c.Hits);
  EXPECT_EQ(sim::Sounds().Cues, c.Hits ? 1 : 0);
  EXPECT_EQ(S.Explosions[0].Active, c.Hits ? 1 : 0);
  if (c.Hits) {
    // Everything happens at the pointer, not where the figure stands; the
    // capture point sinks in the same tick.
    EXPECT_EQ(S.CaptureX, kX);
    EXPECT_EQ(S.CaptureY, kY + 5);
    EXPECT_EQ(S.Explosions[0].X, kX);
    EXPECT_EQ(S.Explosions[0].Y, kY);
  }
}

INSTANTIATE_TEST_SUITE_P(BulletsAndMissiles, Hits,
                         ::testing::Combine(::testing::ValuesIn(kActors), ::testing::ValuesIn(kHitCases)));

}  // namespace
}  // namespace korvex::test

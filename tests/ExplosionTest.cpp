#include <string>
#include <vector>

#include "tests/SceneFixture.h"

namespace korvex::test {
namespace {

namespace sim = platform::sim;
using DrawingUnit::Extended;

class Explosions : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    CreateOverlay();
  }
  // One build, hand-over and paint, as the tick does them.
  void Frame() {
    canvas.figures.clear();
    DrawingUnit::BuildFrameRegion();
    DrawingUnit::HandOverFrameRegion(sim::Window());
    DrawingUnit::PaintFrame(canvas);
  }
};

TEST_F(Explosions, LiveNineOrSixFramesAndArePaintedInAllButTheLast) {
  struct Case {
    Extended scale;
    int inShape, painted;
  };
  Frame();
  const auto idleArea = platform::regions::Area(WindowShape());
  for (const Case& c : {Case{2.5L, 9, 8}, Case{1.5L, 6, 5}}) {
    DrawingUnit::ResetExplosions();
    DrawingUnit::SpawnExplosion(500, 400, c.scale);
    int inShape = 0;
    int painted = 0;
    for (int frame = 0; frame < 12; ++frame) {
      Frame();
      inShape += platform::regions::Area(WindowShape()) > idleArea;
      painted += FiguresFilledWith(platform::clYellow).size() == 1;
    }
    EXPECT_EQ(inShape, c.inShape) << "scale " << c.scale;
    EXPECT_EQ(painted, c.painted) << "scale " << c.scale;
  }
}

TEST_F(Explosions, ShrinkPointByPoint) {
  DrawingUnit::SpawnExplosion(500, 400, 2.5L);
  Frame();
  const auto& e = S.Explosions[0];
  EXPECT_EQ(e.Outline[0], (TPoint{458, 300}));  // -17 x 2.5 = -42.5, truncated to -42
  EXPECT_EQ(e.Outline[1], (TPoint{509, 358}));  // drawn at 2.48
  EXPECT_NEAR(static_cast<double>(e.Scale), 2.5 - 14 * 0.02, 1e-15);
}

TEST_F(Explosions, TruncateTheirCentre) {
  DrawingUnit::SpawnExplosion(499.9L, 300.7L, 1.5L);
  Frame();
  // Point 0 at size 1.5: (-25.5, -60) truncated, about (499, 300).
  EXPECT_EQ(S.Explosions[0].Outline[0], (TPoint{499 - 25, 300 - 60}));
}

TEST_F(Explosions, TheLastStarIsShapedButNotPainted) {
  DrawingUnit::SpawnExplosion(500, 400, 2.5L);
  for (int i = 0; i < 8; ++i) Frame();
  Frame();
  EXPECT_EQ(S.Explosions[0].Active, 0);
  EXPECT_TRUE(ShapeContains(500, 400));
  EXPECT_TRUE(FiguresFilledWith(platform::clYellow).empty());
  // Past zero the last points flip to the far side of the centre.
  EXPECT_LT(S.Explosions[0].Scale, 0);
}

TEST_F(Explosions, ATwentyFirstIsDroppedAndAFreedSlotIsTakenAgain) {
  for (int i = 0; i < 21; ++i) DrawingUnit::SpawnExplosion(10 * i, 10, 1.5L);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(S.Explosions[i].X, 10 * i);
  S.Explosions[7].Active = 0;
  DrawingUnit::SpawnExplosion(999, 10, 2.5L);
  EXPECT_EQ(S.Explosions[7].X, 999);
  EXPECT_EQ(S.Explosions[7].Scale, 2.5L);
}

class SoundFile : public Explosions {
 protected:
  void TearDown() override {
    sim::AnswerFileTests(nullptr);
    Explosions::TearDown();
  }
};

TEST_F(SoundFile, PlaysOnlyWhenTheDesktopHasAFileOfThatName) {
  // A fresh desktop has no files.
  DrawingUnit::PlayExplosionSound();
  EXPECT_EQ(sim::Sounds().Played, 0);

  std::vector<std::string> asked;
  bool present = false;
  sim::AnswerFileTests([&](const char* name) {
    asked.emplace_back(name);
    return present;
  });
  DrawingUnit::PlayExplosionSound();
  EXPECT_EQ(sim::Sounds().Played, 0);
  present = true;
  DrawingUnit::PlayExplosionSound();
  DrawingUnit::PlayExplosionSound();
  EXPECT_EQ(sim::Sounds().Played, 2);
  // Every cue asks afresh, whether or not a sound follows.
  EXPECT_EQ(sim::Sounds().Cues, 4);
  EXPECT_EQ(asked, (std::vector<std::string>(3, "Explode.wav")));
}

}  // namespace
}  // namespace korvex::test

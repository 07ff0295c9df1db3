#include "tests/SceneFixture.h"

namespace korvex::test {

void SceneTest::SetUp() {
  platform::sim::Reset(W, H);
  DrawingUnit::Scene = {};
}

void SceneTest::TearDown() {
  if (DrawingUnit::Scene.FrameRegion != nullptr) platform::DeleteObject(DrawingUnit::Scene.FrameRegion);
  DrawingUnit::Scene.FrameRegion = nullptr;
  EXPECT_EQ(platform::sim::HeldRegionCount(), 0) << "a region leaked";
}

void SceneTest::CreateOverlay() {
  ShapeDefinitionsUnit::DefineShapes();
  DrawingUnit::PrepareOverlay(platform::sim::Window());
}

void SceneTest::Tick() {
  canvas.figures.clear();
  DrawingUnit::FrameTick(platform::sim::Window(), canvas);
}

void SceneTest::Ticks(int count) {
  for (int i = 0; i < count; ++i) Tick();
}

void SceneTest::SetNextDraw(uint32_t n, uint32_t value) {
  // The lowest state whose draw is value, then one step of the generator back.
  const uint32_t wanted = static_cast<uint32_t>(((uint64_t{value} << 32) + n - 1) / n);
  uint32_t inverse = 134775813u;  // Newton's iteration for the multiplier's inverse mod 2^32
  for (int i = 0; i < 5; ++i) inverse *= 2u - 134775813u * inverse;
  DrawingUnit::Scene.RandSeed = (wanted - 1u) * inverse;
}

std::vector<TFigure> SceneTest::FiguresFilledWith(TColor brush) const {
  std::vector<TFigure> found;
  for (const auto& f : canvas.figures) {
    if (f.brush == brush) found.push_back(f);
  }
  return found;
}

}  // namespace korvex::test

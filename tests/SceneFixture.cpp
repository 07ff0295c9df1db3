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

}  // namespace korvex::test

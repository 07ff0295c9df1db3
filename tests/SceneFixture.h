// The real scene on a fresh simulated desktop: each tick reads its input
// from the desktop, and the desktop presents the frame it gives back.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/Regions.h"
#include "platform/sim/SimDesktop.h"
#include "scene/Scene.h"

namespace korvex::test {

using platform::TColor;
using platform::TFigure;
using platform::TPoint;
using scene::Extended;

class SceneTest : public ::testing::Test {
 protected:
  static constexpr int32_t W = 1024;
  static constexpr int32_t H = 768;

  void SetUp() override;
  void TearDown() override;

  // The overlay's creation: the scene started, the window showing the seed.
  void CreateOverlay();
  // One frame tick, presented on the desktop.
  void Tick();
  void Ticks(int count);
  // One tick whose draws neither fire a bullet nor launch a missile.
  void QuietTick();

  // Sets the generator so that its next RandomBelow(n) returns value.
  void SetNextDraw(uint32_t n, uint32_t value);

  // The last tick's frame.
  const platform::TFrame& Frame() const { return *frame_; }
  // The figures the last frame paints, in order.
  std::vector<TFigure> Painted() const;
  std::vector<TFigure> FiguresFilledWith(TColor brush) const;
  bool ShapeContains(int32_t x, int32_t y) const { return platform::regions::Contains(WindowShape(), x, y); }
  // The shape the window holds now.
  platform::TRegion WindowShape() const { return platform::sim::Window().Shape; }

  scene::Scene scene;
  // The scene's tables, for setting up a situation before a tick.
  scene::TScene& S = scene.Stage();

 private:
  const platform::TFrame* frame_ = nullptr;
};

}  // namespace korvex::test

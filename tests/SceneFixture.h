// The real scene on a fresh simulated desktop, with a canvas that records
// every figure the paint pass draws.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Regions.h"
#include "platform/sim/SimDesktop.h"
#include "scene/DrawingUnit.h"
#include "scene/ShapeDefinitionsUnit.h"

namespace korvex::test {

using platform::TColor;
using platform::TPoint;

struct TFigure {
  enum Kind { Polygon, Ellipse } kind;
  TColor pen;
  int penWidth;
  TColor brush;
  std::vector<TPoint> points;  // the polygon's points, or the ellipse box's two corners
};

class TRecordingCanvas final : public platform::TCanvas {
 public:
  void SetPenColor(TColor color) override { pen_ = color; }
  void SetPenWidth(int width) override { penWidth_ = width; }
  void SetBrushColor(TColor color) override { brush_ = color; }
  void Polygon(const TPoint* points, int count) override {
    figures.push_back({TFigure::Polygon, pen_, penWidth_, brush_, {points, points + count}});
  }
  void Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) override {
    figures.push_back({TFigure::Ellipse, pen_, penWidth_, brush_, {{left, top}, {right, bottom}}});
  }

  std::vector<TFigure> figures;

 private:
  // Colours no paint procedure uses, so a figure drawn before its colours
  // were set shows up.
  TColor pen_{1, 2, 3};
  int penWidth_ = -1;
  TColor brush_{1, 2, 3};
};

class SceneTest : public ::testing::Test {
 protected:
  static constexpr int32_t W = 1024;
  static constexpr int32_t H = 768;

  void SetUp() override;
  void TearDown() override;

  // The overlay's creation: outlines filled, window sized, scene prepared.
  void CreateOverlay();
  // One frame tick, painted on a fresh recording canvas.
  void Tick();
  void Ticks(int count);

  // The scene's tables, for setting up a situation directly.
  DrawingUnit::TScene& S = DrawingUnit::Scene;

  // Sets the generator so that its next RandomBelow(n) returns value.
  static void SetNextDraw(uint32_t n, uint32_t value);
  // The figures of the last paint pass drawn with this brush colour.
  std::vector<TFigure> FiguresFilledWith(TColor brush) const;
  bool ShapeContains(int32_t x, int32_t y) const { return platform::regions::Contains(WindowShape(), x, y); }
  // The shape the window holds now.
  platform::HRGN WindowShape() const { return platform::sim::Window()->Shape; }

  TRecordingCanvas canvas;
};

}  // namespace korvex::test

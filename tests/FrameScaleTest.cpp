#include "platform/FrameScale.h"

#include <gtest/gtest.h>

namespace {

using platform::TFigure;
using platform::TFrame;
using platform::TPoint;
using platform::TRect;

TEST(ScaleFigures, DrawsEachFigureAsLargeAgainInTheScreensPixels) {
  TFrame frame;
  frame.FigureCount = 2;
  TFigure& canopy = frame.Figures[0].Figure;
  canopy.Kind = TFigure::TKind::Ellipse;
  canopy.Count = 2;
  canopy.Points[0] = {155, 5};
  canopy.Points[1] = {245, 25};
  canopy.PenWidth = 4;
  frame.Figures[0].ShapeClip = TRect{155, 5, 245, 20};
  TFigure& arrow = frame.Figures[1].Figure;
  arrow.Count = 3;
  arrow.Points[0] = {200, 60};
  arrow.Points[1] = {-1, 71};
  arrow.Points[2] = {211, 71};
  frame.Pointer.MoveTo = TPoint{200, 60};

  platform::ScaleFigures(frame, 3);

  // Right and bottom edges stay just outside what they bound.
  EXPECT_EQ(canopy.Points[0], (TPoint{465, 15}));
  EXPECT_EQ(canopy.Points[1], (TPoint{735, 75}));
  EXPECT_EQ(canopy.PenWidth, 12);
  EXPECT_EQ(frame.Figures[0].ShapeClip, (TRect{465, 15, 735, 60}));
  EXPECT_EQ(arrow.Points[1], (TPoint{-3, 213}));
  EXPECT_EQ(arrow.PenWidth, 3);
  EXPECT_EQ(frame.Figures[1].ShapeClip, std::nullopt);
  // Where the pointer goes is the link's to place.
  EXPECT_EQ(frame.Pointer.MoveTo, (TPoint{200, 60}));
}

TEST(ScaleFigures, AtAFractionalScaleRoundsToTheNearestPixel) {
  TFrame frame;
  frame.FigureCount = 1;
  TFigure& canopy = frame.Figures[0].Figure;
  canopy.Kind = TFigure::TKind::Ellipse;
  canopy.Count = 2;
  canopy.Points[0] = {155, -5};
  canopy.Points[1] = {245, 25};
  canopy.PenWidth = 1;
  frame.Figures[0].ShapeClip = TRect{155, -5, 245, 21};

  platform::ScaleFigures(frame, 1.5);

  EXPECT_EQ(canopy.Points[0], (TPoint{233, -8}));
  EXPECT_EQ(canopy.Points[1], (TPoint{368, 38}));
  EXPECT_EQ(canopy.PenWidth, 2);
  EXPECT_EQ(frame.Figures[0].ShapeClip, (TRect{233, -8, 368, 32}));
}

}  // namespace

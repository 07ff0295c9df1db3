#include "platform/FrameScale.h"

#include <cmath>

namespace platform {

void ScaleFigures(TFrame& frame, double scale) {
  if (scale == 1) return;
  const auto scaled = [scale](int32_t n) { return static_cast<int32_t>(std::lround(n * scale)); };
  for (int i = 0; i < frame.FigureCount; ++i) {
    TFrameFigure& f = frame.Figures[i];
    // An ellipse's box excludes its right and bottom edges, as a clip's
    // does, so multiplying keeps each the same part of the screen.
    for (int p = 0; p < f.Figure.Count; ++p) {
      f.Figure.Points[p] = {scaled(f.Figure.Points[p].X), scaled(f.Figure.Points[p].Y)};
    }
    f.Figure.PenWidth = scaled(f.Figure.PenWidth);
    if (f.ShapeClip) {
      const TRect c = *f.ShapeClip;
      f.ShapeClip = TRect{scaled(c.Left), scaled(c.Top), scaled(c.Right), scaled(c.Bottom)};
    }
  }
}

}  // namespace platform

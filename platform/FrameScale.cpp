#include "platform/FrameScale.h"

namespace platform {

void ScaleFigures(TFrame& frame, int32_t scale) {
  if (scale == 1) return;
  for (int i = 0; i < frame.FigureCount; ++i) {
    TFrameFigure& f = frame.Figures[i];
    // An ellipse's box excludes its right and bottom edges, as a clip's
    // does, so multiplying keeps each the same part of the screen.
    for (int p = 0; p < f.Figure.Count; ++p) {
      f.Figure.Points[p] = {f.Figure.Points[p].X * scale, f.Figure.Points[p].Y * scale};
    }
    f.Figure.PenWidth *= scale;
    if (f.ShapeClip) {
      const TRect c = *f.ShapeClip;
      f.ShapeClip = TRect{c.Left * scale, c.Top * scale, c.Right * scale, c.Bottom * scale};
    }
  }
}

}  // namespace platform

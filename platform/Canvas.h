// The surface a frame's figures are painted on.
#pragma once

#include "platform/Figure.h"
#include "platform/Frame.h"

namespace platform {

class TCanvas {
 public:
  virtual ~TCanvas() = default;
  // Fills the figure with its brush by the even-odd rule and edges it with
  // its pen.
  virtual void Paint(const TFigure& figure) = 0;
};

// Paints the frame's painted figures, in order.
inline void PaintFrame(const TFrame& frame, TCanvas& canvas) {
  for (int i = 0; i < frame.FigureCount; ++i) {
    if (frame.Figures[i].Painted) canvas.Paint(frame.Figures[i].Figure);
  }
}

}  // namespace platform

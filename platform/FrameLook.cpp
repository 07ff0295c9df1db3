#include "platform/FrameLook.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

// The pixels a figure's paint may reach: its points' box, widened by its
// pen on every side and by one pixel of rounding.
TRect Reach(const TFigure& figure) {
  TRect box{figure.Points[0].X, figure.Points[0].Y, figure.Points[0].X, figure.Points[0].Y};
  for (int i = 1; i < figure.Count; ++i) {
    box.Left = std::min(box.Left, figure.Points[i].X);
    box.Top = std::min(box.Top, figure.Points[i].Y);
    box.Right = std::max(box.Right, figure.Points[i].X);
    box.Bottom = std::max(box.Bottom, figure.Points[i].Y);
  }
  const int32_t margin = figure.PenWidth + 1;
  return {box.Left - margin, box.Top - margin, box.Right + margin + 1, box.Bottom + margin + 1};
}

std::vector<const TFrameFigure*> Shown(const TFrame& frame, int32_t width, int32_t height) {
  std::vector<const TFrameFigure*> shown;
  for (int i = 0; i < frame.FigureCount; ++i) {
    const TFrameFigure& figure = frame.Figures[i];
    if (figure.Figure.Count <= 0) continue;
    const TRect reach = Reach(figure.Figure);
    if (reach.Right > 0 && reach.Bottom > 0 && reach.Left < width && reach.Top < height) shown.push_back(&figure);
  }
  return shown;
}

}  // namespace

bool LookAlike(const TFrame& a, const TFrame& b, int32_t screenWidth, int32_t screenHeight) {
  const std::vector<const TFrameFigure*> shownA = Shown(a, screenWidth, screenHeight);
  const std::vector<const TFrameFigure*> shownB = Shown(b, screenWidth, screenHeight);
  return std::equal(shownA.begin(), shownA.end(), shownB.begin(), shownB.end(),
                    [](const TFrameFigure* x, const TFrameFigure* y) { return *x == *y; });
}

}  // namespace platform

#include "platform/FrameLook.h"

#include <algorithm>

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

struct TShown {
  const TFrameFigure* Figure;
  // Its reach, clipped to the screen.
  TRect Box;
  // Whether the other frame shows the same figure.
  bool Kept = false;
};

std::vector<TShown> Shown(const TFrame& frame, int32_t width, int32_t height) {
  std::vector<TShown> shown;
  for (int i = 0; i < frame.FigureCount; ++i) {
    const TFrameFigure& figure = frame.Figures[i];
    if (figure.Figure.Count <= 0) continue;
    const TRect reach = Reach(figure.Figure);
    const TRect box{std::max(reach.Left, 0), std::max(reach.Top, 0), std::min(reach.Right, width),
                    std::min(reach.Bottom, height)};
    if (box.Left < box.Right && box.Top < box.Bottom) shown.push_back({&figure, box});
  }
  return shown;
}

// Pairs each figure of one list with an equal one of the other, each used
// once, and whether the pairs keep their order.
bool PairAlike(std::vector<TShown>& before, std::vector<TShown>& after) {
  std::vector<size_t> partners;
  for (TShown& figure : after) {
    const auto partner = std::find_if(before.begin(), before.end(), [&](const TShown& other) {
      return !other.Kept && *other.Figure == *figure.Figure;
    });
    if (partner == before.end()) continue;
    partner->Kept = figure.Kept = true;
    partners.push_back(static_cast<size_t>(partner - before.begin()));
  }
  return std::is_sorted(partners.begin(), partners.end());
}

}  // namespace

std::vector<TRect> FrameDamage(const TFrame& before, const TFrame& after, int32_t screenWidth, int32_t screenHeight) {
  std::vector<TShown> shownBefore = Shown(before, screenWidth, screenHeight);
  std::vector<TShown> shownAfter = Shown(after, screenWidth, screenHeight);
  const bool sameOrder = PairAlike(shownBefore, shownAfter);
  std::vector<TRect> damage;
  for (const std::vector<TShown>* shown : {&shownBefore, &shownAfter}) {
    for (const TShown& figure : *shown) {
      if (!sameOrder || !figure.Kept) damage.push_back(figure.Box);
    }
  }
  return damage;
}

}  // namespace platform

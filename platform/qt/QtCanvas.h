// The scene's canvas on a QPainter: flat colours, no antialiasing, pens
// centred on the outline, as the overlay shows them.
#pragma once

#include <QPainter>
#include <QRect>
#include <optional>

#include "platform/Canvas.h"
#include "platform/qt/FigureCache.h"

namespace platform {

class TQtCanvas final : public TCanvas {
 public:
  // With figures, each figure is copied from the images it keeps, which
  // needs a painter translated by whole pixels at most; without, each is
  // painted anew. The screen, in the painter's coordinates, is the device's
  // rectangle unless the device is only a part of it.
  explicit TQtCanvas(QPainter& painter, TFigureCache* figures = nullptr, std::optional<QRect> screen = std::nullopt);

  void SetPenColor(TColor color) override;
  void SetPenWidth(int width) override;
  void SetBrushColor(TColor color) override;
  void Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) override;

 private:
  void Polygon(const TPoint* points, int count) override;
  void Paint();

  QPainter& painter_;
  TFigureCache* figures_;
  QRect screen_;
  // The next figure: the pen and brush set so far, and its points.
  TFigure figure_;
};

}  // namespace platform

// The canvas on a QPainter: flat colours, no antialiasing, pens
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

  void Paint(const TFigure& figure) override;

 private:
  QPainter& painter_;
  TFigureCache* figures_;
  QRect screen_;
};

}  // namespace platform

// The scene's canvas on a QPainter: flat colours, no antialiasing, pens
// centred on the outline, as the overlay shows them.
#pragma once

#include <QPainter>

#include "platform/Canvas.h"

namespace platform {

class TQtCanvas final : public TCanvas {
 public:
  explicit TQtCanvas(QPainter& painter);

  void SetPenColor(TColor color) override;
  void SetPenWidth(int width) override;
  void SetBrushColor(TColor color) override;
  void Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) override;

 private:
  void Polygon(const TPoint* points, int count) override;
  void ApplyPen();

  QPainter& painter_;
  QColor penColor_{Qt::black};
  int penWidth_ = 1;
  QPoint polygon_[kMaxPolygonPoints];
};

}  // namespace platform

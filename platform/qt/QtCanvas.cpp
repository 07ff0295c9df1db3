#include "platform/qt/QtCanvas.h"

#include <algorithm>

namespace platform {

TQtCanvas::TQtCanvas(QPainter& painter, TFigureCache* figures, std::optional<QRect> screen)
    : painter_(painter),
      figures_(figures),
      screen_(screen.value_or(QRect(0, 0, painter.device()->width(), painter.device()->height()))) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
}

void TQtCanvas::SetPenColor(TColor color) { figure_.Pen = color; }

void TQtCanvas::SetPenWidth(int width) { figure_.PenWidth = width; }

void TQtCanvas::SetBrushColor(TColor color) { figure_.Brush = color; }

void TQtCanvas::Polygon(const TPoint* points, int count) {
  figure_.Kind = TFigure::TKind::Polygon;
  figure_.Count = count;
  std::copy(points, points + count, figure_.Points);
  Paint();
}

void TQtCanvas::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  figure_.Kind = TFigure::TKind::Ellipse;
  figure_.Count = 2;
  figure_.Points[0] = {left, top};
  figure_.Points[1] = {right, bottom};
  Paint();
}

void TQtCanvas::Paint() {
  if (figures_ != nullptr) {
    figures_->Paint(painter_, figure_, screen_);
  } else {
    PaintFigure(painter_, figure_);
  }
}

}  // namespace platform

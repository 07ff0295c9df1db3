/*
 * Draws figures through an image cache when given one, else directly; painter and cache are
 * borrowed and must outlive the canvas.
 */
#include "platform/qt/QtCanvas.h"

namespace platform {

TQtCanvas::TQtCanvas(QPainter& painter, TFigureCache* figures, std::optional<QRect> screen)
    : painter_(painter),
      figures_(figures),
      screen_(screen.value_or(QRect(0, 0, painter.device()->width(), painter.device()->height()))) {
  // Stays set on the caller's painter afterwards.
  painter_.setRenderHint(QPainter::Antialiasing, false);
}

void TQtCanvas::Paint(const TFigure& figure) {
  if (figures_ != nullptr) {
    figures_->Paint(painter_, figure, screen_);
  } else {
    PaintFigure(painter_, figure);
  }
}

}  // namespace platform

#include "platform/qt/QtCanvas.h"

namespace platform {
namespace {

QColor ToQColor(TColor color) { return QColor(color.R, color.G, color.B); }

}  // namespace

TQtCanvas::TQtCanvas(QPainter& painter) : painter_(painter) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setBrush(Qt::white);
  ApplyPen();
}

void TQtCanvas::SetPenColor(TColor color) {
  penColor_ = ToQColor(color);
  ApplyPen();
}

void TQtCanvas::SetPenWidth(int width) {
  penWidth_ = width;
  ApplyPen();
}

void TQtCanvas::SetBrushColor(TColor color) { painter_.setBrush(ToQColor(color)); }

void TQtCanvas::Polygon(const TPoint* points, int count) {
  for (int i = 0; i < count; ++i) polygon_[i] = QPoint(points[i].X, points[i].Y);
  // Overlapping loops alternate, as a window canvas fills them by default.
  painter_.drawPolygon(polygon_, count, Qt::OddEvenFill);
}

void TQtCanvas::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  // The box excludes its right and bottom edges, the outline included.
  painter_.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
}

void TQtCanvas::ApplyPen() {
  QPen pen(penColor_, penWidth_, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin);
  painter_.setPen(pen);
}

}  // namespace platform

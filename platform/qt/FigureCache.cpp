#include "platform/qt/FigureCache.h"

#include <algorithm>

namespace platform {
namespace {

QColor ToQColor(TColor color) { return QColor(color.R, color.G, color.B); }

// The most a pen reaches past the outline's box, with its joins, and the
// pixel a thin pen may add at the far edge.
int Margin(const TFigure& figure) { return figure.PenWidth + 2; }

}  // namespace

void PaintFigure(QPainter& painter, const TFigure& figure) {
  painter.setPen(QPen(ToQColor(figure.Pen), figure.PenWidth, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
  painter.setBrush(ToQColor(figure.Brush));
  const TPoint* p = figure.Points;
  if (figure.Kind == TFigure::TKind::Ellipse) {
    // The box excludes its right and bottom edges, the outline included.
    painter.drawEllipse(QRect(p[0].X, p[0].Y, p[1].X - p[0].X - 1, p[1].Y - p[0].Y - 1));
    return;
  }
  QPoint polygon[kMaxPolygonPoints];
  for (int i = 0; i < figure.Count; ++i) polygon[i] = QPoint(p[i].X, p[i].Y);
  // Overlapping loops alternate, as a window canvas fills them by default.
  painter.drawPolygon(polygon, figure.Count, Qt::OddEvenFill);
}

void TFigureCache::Paint(QPainter& painter, const TFigure& figure, const QRect& screen) {
  const QRect placed = Box(figure);
  const QTransform& transform = painter.deviceTransform();
  const QPaintDevice* device = painter.device();
  const QRect onDevice =
      QRect(0, 0, device->width(), device->height()).translated(-qRound(transform.dx()), -qRound(transform.dy()));
  const QRect shown = placed & screen;
  // Most figures miss most of the small images a frame is painted in.
  if (!shown.intersects(onDevice)) return;

  // Across the device's edge a thin pen is cut short and drawn from where
  // it was cut, which moves its pixels. So a figure's image covers the part
  // of its box on the screen: the image's edges cut the figure just where
  // the screen's do, and its copies are exact on any part of the screen. A
  // figure too large to keep is drawn the same way, or straight onto a
  // device whose edges meet it just where the screen's do.
  if (placed.width() > kMaxSide || placed.height() > kMaxSide) {
    if (transform.type() == QTransform::TxNone && (placed & onDevice) == shown) return PaintFigure(painter, figure);
    painter.drawImage(shown.topLeft(), Draw(figure, shown));
    return;
  }

  // Built afresh, so that points past the count stay at zero and whole keys
  // compare.
  TKey key;
  key.Shape.Kind = figure.Kind;
  key.Shape.Count = figure.Count;
  key.Shape.Pen = figure.Pen;
  key.Shape.PenWidth = figure.PenWidth;
  key.Shape.Brush = figure.Brush;
  for (int i = 0; i < figure.Count; ++i) {
    key.Shape.Points[i] = {figure.Points[i].X - shown.left(), figure.Points[i].Y - shown.top()};
  }
  key.Width = shown.width();
  key.Height = shown.height();

  auto found = Figures.find(key);
  if (found != Figures.end()) {
    Images.splice(Images.begin(), Images, found->second);
  } else {
    Images.push_front({key, Draw(key.Shape, QRect(QPoint(0, 0), shown.size()))});
    Figures.emplace(key, Images.begin());
    ImageBytes += static_cast<std::size_t>(Images.front().Pixels.sizeInBytes());
    // The newest always stays, whatever its size.
    while (Images.size() > 1 && (Images.size() > kMaxFigures || ImageBytes > kMaxBytes)) {
      ImageBytes -= static_cast<std::size_t>(Images.back().Pixels.sizeInBytes());
      Figures.erase(Images.back().Key);
      Images.pop_back();
    }
  }
  painter.drawImage(shown.topLeft(), Images.front().Pixels);
}

QRect TFigureCache::Box(const TFigure& figure) {
  const TPoint* first = figure.Points;
  const TPoint* last = figure.Points + figure.Count;
  const auto [left, right] = std::minmax_element(first, last, [](TPoint a, TPoint b) { return a.X < b.X; });
  const auto [top, bottom] = std::minmax_element(first, last, [](TPoint a, TPoint b) { return a.Y < b.Y; });
  const int margin = Margin(figure);
  return QRect(QPoint(left->X - margin, top->Y - margin), QPoint(right->X + margin, bottom->Y + margin));
}

QImage TFigureCache::Draw(const TFigure& shape, const QRect& box) {
  // Painted where it lies in the image, with no transform: the pixels are
  // those of the figure painted straight at its place.
  TFigure placed = shape;
  for (int i = 0; i < placed.Count; ++i) {
    placed.Points[i].X -= box.left();
    placed.Points[i].Y -= box.top();
  }
  QImage pixels(box.size(), QImage::Format_ARGB32_Premultiplied);
  pixels.fill(Qt::transparent);
  {
    QPainter painter(&pixels);
    painter.setRenderHint(QPainter::Antialiasing, false);
    PaintFigure(painter, placed);
  }
  // An image painted on keeps its paint engine, and the engine's buffers,
  // as long as it lives; a copy has none.
  return pixels.copy();
}

std::size_t TFigureCache::THash::operator()(const TKey& key) const {
  // FNV-1a over what tells images apart.
  const TFigure& figure = key.Shape;
  std::size_t hash = 14695981039346656037ull;
  const auto mix = [&hash](uint32_t value) { hash = (hash ^ value) * 1099511628211ull; };
  mix(static_cast<uint32_t>(figure.Kind) << 8 | static_cast<uint32_t>(figure.Count));
  for (int i = 0; i < figure.Count; ++i) {
    mix(static_cast<uint32_t>(figure.Points[i].X));
    mix(static_cast<uint32_t>(figure.Points[i].Y));
  }
  mix(uint32_t{figure.Pen.R} << 16 | uint32_t{figure.Pen.G} << 8 | figure.Pen.B);
  mix(static_cast<uint32_t>(figure.PenWidth));
  mix(uint32_t{figure.Brush.R} << 16 | uint32_t{figure.Brush.G} << 8 | figure.Brush.B);
  mix(static_cast<uint32_t>(key.Width) << 16 ^ static_cast<uint32_t>(key.Height));
  return hash;
}

}  // namespace platform

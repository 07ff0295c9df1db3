#include "platform/x11/ScreenPainter.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <algorithm>
#include <vector>

#include "platform/Canvas.h"
#include "platform/qt/QtCanvas.h"

namespace {

constexpr int kWidth = 330;
constexpr int kHeight = 290;
const QColor kBackground(128, 0, 0);

using platform::TFigure;
using platform::TPoint;

TFigure Figure(TFigure::TKind kind, std::vector<TPoint> points, int width, platform::TColor pen,
               platform::TColor brush) {
  TFigure figure{kind, static_cast<int32_t>(points.size()), {}, pen, width, brush};
  std::copy(points.begin(), points.end(), figure.Points);
  return figure;
}

// Figures as the scene draws them: filled outlines with pens of 1 to 3
// pixels, placed across tile edges at odd offsets and across each of the
// screen's edges, some of them the same figure in two places, and two too
// large to keep, one of them across the screen's edge.
platform::TFrame Frame() {
  constexpr auto kPolygon = TFigure::TKind::Polygon;
  constexpr auto kEllipse = TFigure::TKind::Ellipse;
  std::vector<TFigure> figures;
  for (int i = 0; i < 11; ++i) {
    const int x = -20 + i * 33;
    const int y = -6 + i * 29;
    const int width = 1 + i % 3;
    const platform::TColor pen{static_cast<uint8_t>(20 * i), 0, 255};
    const platform::TColor brush{255, static_cast<uint8_t>(30 * (i % 4)), 0};
    figures.push_back(Figure(kPolygon, {{x, y + 12}, {x + 27, y + 25}, {x + 13, y}, {x + 6, y + 26}, {x + 23, y + 5}},
                             width, pen, brush));
    figures.push_back(Figure(kEllipse, {{x + 9, y + 29}, {x + 40 - i % 4, y + 44 + i % 4}}, width, pen, brush));
    // Along the right and bottom edges, and across them.
    const int along = 7 + i * 29;
    figures.push_back(Figure(
        kPolygon, {{kWidth - 30 + i * 3, along}, {kWidth - 5 + i * 3, along + 17}, {kWidth - 21 + i * 3, along + 23}},
        width, pen, brush));
    figures.push_back(
        Figure(kEllipse, {{along, kHeight - 25 + i * 3}, {along + 27, kHeight - 4 + i * 3}}, width, pen, brush));
  }
  // The launcher's mound at the foot of the screen.
  const TFigure& last = figures.back();
  figures.push_back(
      Figure(kEllipse, {{kWidth / 2 - 40, kHeight - 30}, {kWidth / 2 + 41, kHeight + 31}}, 2, last.Pen, last.Brush));
  figures.push_back(Figure(kPolygon, {{15, 40}, {300, 61}, {40, 250}, {33, 39}}, 1, last.Pen, last.Brush));
  figures.push_back(Figure(kPolygon, {{-70, 150}, {kWidth + 9, 171}, {120, 283}}, 1, last.Pen, last.Brush));
  // An arrow-like cut-out that is part of the window but not painted.
  figures.push_back(Figure(kPolygon, {{100, 100}, {100, 140}, {130, 130}}, 1, last.Pen, last.Brush));

  platform::TFrame frame;
  for (const TFigure& figure : figures) frame.Figures[frame.FigureCount++].Figure = figure;
  frame.Figures[frame.FigureCount - 1].Painted = false;
  return frame;
}

// The frame painted directly onto an image of the whole screen.
QImage PaintedDirectly(QImage::Format format) {
  QImage whole(kWidth, kHeight, format);
  whole.fill(kBackground);
  {
    QPainter painter(&whole);
    platform::TQtCanvas canvas(painter);
    platform::PaintFrame(Frame(), canvas);
  }
  return whole;
}

// Each rectangle of the area painted into an image of its own equals that
// part of the frame painted directly onto an image of the whole screen.
TEST(ScreenPainter, PaintsEachRectangleAsDirectPaintingOfTheWholeScreen) {
  const QImage whole = PaintedDirectly(QImage::Format_RGB32);
  QImage blank(kWidth, kHeight, QImage::Format_RGB32);
  blank.fill(kBackground);
  int figurePixels = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) figurePixels += whole.pixel(x, y) != blank.pixel(x, y);
  }
  ASSERT_GT(figurePixels, 10000) << "the frame painted next to nothing";

  const QRect screen(0, 0, kWidth, kHeight);
  QRegion tiles;
  for (int y = 0; y < kHeight; y += 32) {
    for (int x = 0; x < kWidth; x += 32) tiles += QRect(x, y, 32, 32) & screen;
  }
  // The whole screen, every tile on its own, runs of tiles as a tick paints
  // them, and odd pieces.
  const std::vector<QRect> areas[] = {
      {screen},
      std::vector<QRect>(tiles.begin(), tiles.end()),
      {QRect(0, 32, 64, 32), QRect(32, 64, 288, 32), QRect(96, 256, 234, 32), QRect(0, 0, kWidth, 32)},
      {QRect(17, 5, 31, 11), QRect(101, 60, 19, 40), QRect(3, 90, 150, 1), QRect(300, 270, 30, 20)},
  };
  const platform::TFrame frame = Frame();
  platform::TFigureCache figures;
  // Twice: the second time from the figures the first kept.
  for (int pass = 0; pass < 2; ++pass) {
    for (const std::vector<QRect>& area : areas) {
      for (const QRect& rect : area) {
        QImage image(rect.size(), QImage::Format_RGB32);
        image.fill(QColor(1, 2, 3));
        platform::x11::PaintScreenRect(image, rect, screen, kBackground, frame, figures);
        ASSERT_EQ(image, whole.copy(rect)) << "rectangle " << rect.x() << "," << rect.y() << " " << rect.width() << "x"
                                           << rect.height() << ", pass " << pass;
      }
    }
  }
  EXPECT_GT(figures.Size(), 0u);
}

// Painted with a shape, as on a window with alpha, a rectangle shows the
// frame within the shape, opaque, and is clear everywhere else.
TEST(ScreenPainter, PaintsOnlyTheShapeWhereTheWindowHasAlpha) {
  const QImage whole = PaintedDirectly(QImage::Format_ARGB32_Premultiplied);
  const QRect screen(0, 0, kWidth, kHeight);
  const QRegion shape = QRegion(40, 30, 100, 80, QRegion::Ellipse) + QRect(150, 200, 31, 17) + QRect(0, 0, 1, 1);
  platform::TFigureCache figures;
  for (const QRect& rect : {screen, QRect(0, 0, 64, 64), QRect(130, 190, 60, 40), QRect(200, 20, 50, 50)}) {
    QImage image(rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(1, 2, 3));
    platform::x11::PaintScreenRect(image, rect, screen, kBackground, Frame(), figures, &shape);
    for (int y = 0; y < rect.height(); ++y) {
      for (int x = 0; x < rect.width(); ++x) {
        const QPoint at = rect.topLeft() + QPoint(x, y);
        const QRgb expected = shape.contains(at) ? whole.pixel(at) : 0;
        ASSERT_EQ(image.pixel(x, y), expected) << "at " << at.x() << "," << at.y();
      }
    }
  }
}

}  // namespace

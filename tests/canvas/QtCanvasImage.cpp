/*
 * Paints figures with a QPainter into an image in memory and hands back its pixels row by row, top
 * row first, so that tests can compare them without a window.
 */
#include <QImage>
#include <QPainter>

#include "platform/qt/QtCanvas.h"
#include "tests/canvas/CanvasImage.h"

namespace korvex::test {

std::vector<platform::TColor> PaintOnCanvas(const std::vector<platform::TFigure>& figures, int width, int height,
                                            platform::TColor background) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(background.R, background.G, background.B));
  {
    // The scope ends the painter before the pixels are read, so that painting is finished by then.
    QPainter painter(&image);
    platform::TQtCanvas canvas(painter);
    for (const platform::TFigure& figure : figures) canvas.Paint(figure);
  }
  std::vector<platform::TColor> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const QRgb p = image.pixel(x, y);
      pixels.push_back(
          {static_cast<uint8_t>(qRed(p)), static_cast<uint8_t>(qGreen(p)), static_cast<uint8_t>(qBlue(p))});
    }
  }
  return pixels;
}

}  // namespace korvex::test

// Figures painted once into small images of their own and copied from there
// wherever the same figure comes again. Without antialiasing, a figure with
// integer points covers the same pixels wherever it is put, and copying its
// pixels costs far less than stroking its wide pen anew each frame. A figure
// the screen's edge cuts is kept as it is cut.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <cstddef>
#include <list>
#include <unordered_map>

#include "platform/Figure.h"

namespace platform {

// Paints the figure itself: flat colours, pens centred on the outline.
void PaintFigure(QPainter& painter, const TFigure& figure);

class TFigureCache {
 public:
  // The most figures, and the most bytes of their images, kept; past either
  // the figures painted longest ago go.
  static constexpr std::size_t kMaxFigures = 128;
  static constexpr std::size_t kMaxBytes = std::size_t{1} << 20;
  // Figures larger than this either way are always painted directly.
  static constexpr int kMaxSide = 256;

  // Paints the figure as PaintFigure does on an image of the whole screen,
  // whose rectangle in the painter's coordinates is screen. The painter may
  // be translated, by whole pixels only, and its device be any part of the
  // screen: the figure's pixels there are those of the whole screen's.
  void Paint(QPainter& painter, const TFigure& figure, const QRect& screen);
  std::size_t Size() const { return Figures.size(); }
  std::size_t Bytes() const { return ImageBytes; }

 private:
  // What tells images apart: the figure moved so that its image's top-left
  // corner is (0, 0), and the image's size, which the screen's edge may cut
  // short of the figure's box.
  struct TKey {
    TFigure Shape;
    int32_t Width = 0;
    int32_t Height = 0;
    friend bool operator==(const TKey&, const TKey&) = default;
  };
  struct THash {
    std::size_t operator()(const TKey& key) const;
  };
  struct TImage {
    TKey Key;
    QImage Pixels;
  };
  using TImages = std::list<TImage>;

  // The box a figure's pixels lie in, pen included.
  static QRect Box(const TFigure& figure);
  // The shape's pixels in the box, transparent around them; the image's edges
  // cut the pen where they cross it, as a device's edges do.
  static QImage Draw(const TFigure& shape, const QRect& box);

  // Most recently painted first.
  TImages Images;
  std::unordered_map<TKey, TImages::iterator, THash> Figures;
  std::size_t ImageBytes = 0;
};

}  // namespace platform

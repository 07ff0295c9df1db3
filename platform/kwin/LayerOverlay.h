// The overlay on KDE Plasma's Wayland session: a layer-shell surface on
// KWin's overlay layer over the whole screen, clear but for the figures,
// never given the keyboard. Its input region is the figures, so clicks
// beside them reach the windows below. While the pointer is hidden the box
// that holds it is part of the input region too, and a clear cursor shows
// there: KWin hides the pointer for no program, but shows the cursor of the
// surface under it. On a scaled output the figures are drawn with the
// output's every pixel.
#pragma once

#include <QColor>
#include <QRasterWindow>
#include <QRegion>
#include <optional>

#include "platform/Frame.h"
#include "platform/qt/FigureCache.h"

namespace platform::kwin {

class TLayerOverlay final : public QRasterWindow {
 public:
  explicit TLayerOverlay(const QColor& background);

  // The frame, its shape and the box where the pointer is hidden, if it is:
  // what takes clicks changes at once, and the figures that changed are
  // painted anew.
  void Show(const TFrame& frame, const QRegion& shape, const std::optional<QRect>& cover);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor background_;
  TFrame painted_;
  QRegion shape_;
  // The frame and its shape in the output's pixels, for a scaled output.
  TFrame scaled_;
  QRegion scaledShape_;
  bool paintedOnce_ = false;
  bool covering_ = false;
  TFigureCache figures_;
};

}  // namespace platform::kwin

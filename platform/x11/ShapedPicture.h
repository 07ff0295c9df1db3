// The overlay as an opaque window whose shape is the frame's figures: its
// bounding shape shows them, its input shape takes their clicks. With no
// compositor to keep its pixels, every frame paints all of it.
#pragma once

#include "platform/x11/OverlayPicture.h"
#include "platform/x11/ScreenPainter.h"

namespace platform::x11 {

class TShapedPicture final : public TOverlayPicture {
 public:
  explicit TShapedPicture(const QColor& background);

  TOverlaySurface& Surface() override { return surface_; }
  void Show(const TFrame& frame, const QRegion& shape) override;

 private:
  void SetShape(QRegion shape);

  TOverlaySurface surface_{TWindowModel::Shaped};
  // The shape the server holds, and the part of the window a repaint
  // covers: the shape rounded out to tiles.
  QRegion shape_;
  QRegion area_;
  TScreenPainter painter_;
};

}  // namespace platform::x11

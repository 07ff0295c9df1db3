// The overlay as a window with alpha over the whole screen, clear but for
// the figures, for a compositing manager to blend. Its bounding shape never
// changes and each frame paints only where figures changed, so the
// compositor redraws no more than that. Clicks on the figures are taken
// and those beside them go through, as with a shaped window.
#pragma once

#include <memory>

#include "platform/x11/ClickWindow.h"
#include "platform/x11/OverlayPicture.h"
#include "platform/x11/ScreenPainter.h"

namespace platform::x11 {

class TTranslucentPicture final : public TOverlayPicture {
 public:
  TTranslucentPicture(TShapeSending shapeSending, const QColor& background);

  TOverlaySurface& Surface() override { return surface_; }
  void Show(const TFrame& frame, const QRegion& shape) override;

 private:
  // Sends the frame's shape as the part that takes clicks, if it changed;
  // renewed, it changes anyway.
  void TakeClicks(const QRegion& shape, bool renew);

  // Where the X server takes input shapes at once, the clicks' own window;
  // elsewhere the overlay's takes them.
  std::unique_ptr<TClickWindow> clickWindow_;
  TOverlaySurface surface_{TWindowModel::Translucent};
  TShapeSending shapeSending_;
  // The input shape the server holds.
  QRegion inputShape_;
  // The frame last painted, and whether the window shows it yet.
  TFrame painted_;
  bool paintedShows_ = false;
  TScreenPainter painter_;
};

}  // namespace platform::x11

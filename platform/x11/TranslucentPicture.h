// The overlay as a window with alpha over the whole screen, clear but for
// the figures, for a compositing manager to blend. Its bounding shape never
// changes and each frame paints only where figures changed, so the
// compositor redraws no more than that. Where the X server takes its input
// shape at once, that holds only the figures near the pointer, sent when
// that part changes and followed between ticks: a click on a figure is
// taken and one beside it goes through, as with a shaped window.
#pragma once

#include "platform/x11/OverlayPicture.h"
#include "platform/x11/ScreenPainter.h"

namespace platform::x11 {

// The part of the shape that takes clicks with the pointer there: the
// shape within whole tiles around it, so that a move within a tile, or far
// from any figure, changes nothing.
QRegion ClickableNear(const QRegion& shape, QPoint pointer);

class TTranslucentPicture final : public TOverlayPicture {
 public:
  TTranslucentPicture(TShapeSending shapeSending, const QColor& background);

  TOverlaySurface& Surface() override { return surface_; }
  void Show(const TFrame& frame, const QRegion& shape, QPoint pointer) override;
  void FollowPointer(QPoint pointer) override;

 private:
  // Sends the input shape for the pointer there, if it changed; renewed,
  // it changes anyway.
  void TakeClicks(QPoint pointer, bool renew);

  TOverlaySurface surface_{TWindowModel::Translucent};
  TShapeSending shapeSending_;
  QRegion shape_;
  // The input shape the server holds.
  QRegion inputShape_;
  // The frame last painted, and whether the window shows it yet.
  TFrame painted_;
  bool paintedShows_ = false;
  TScreenPainter painter_;
};

}  // namespace platform::x11

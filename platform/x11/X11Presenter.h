// Presents the scene on the X server: the tick's input read from it, and
// each frame carried out on the overlay window as its shape and pixels, on
// the pointer through its link, and as sound. On a GNOME Wayland session
// the server is Xwayland and the link goes through korvex's GNOME Shell
// extension, which alone can see and move the pointer there.
#pragma once

#include <QColor>
#include <QRegion>
#include <QWindow>

#include <xcb/shape.h>

#include "platform/Frame.h"
#include "platform/x11/CompositorWatch.h"
#include "platform/x11/PointerCommit.h"
#include "platform/x11/PointerLink.h"
#include "platform/x11/ScreenPainter.h"
#include "platform/x11/Session.h"

namespace platform::x11 {

class TX11Presenter {
 public:
  // The window must exist on the server; its shape is then the seed square
  // until the first frame.
  TX11Presenter(QWindow& window, const QColor& background, TPointerLink& pointer, TShapeSending shapeSending);
  // Frees a confined pointer and shows a hidden one.
  ~TX11Presenter();
  TX11Presenter(const TX11Presenter&) = delete;
  TX11Presenter& operator=(const TX11Presenter&) = delete;

  // Asks the tick's question of the server without waiting for the answer,
  // so that it shares its wait with the caller's own questions.
  void Ask();
  TTickInput ReadInput();
  // The overlay's creation: the pointer as the scene's first frame wants it,
  // the window still showing only the seed square. Waits until the server
  // has it all, so that the window is never mapped without its shape.
  void Start(const TFrame& first);
  // Shape, sound, pointer and pixels, reaching the server in one write.
  // Under a compositing manager, a frame that looks like the one before
  // sends neither shape nor pixels: the compositor has no new picture to
  // draw.
  void Present(const TFrame& frame);

 private:
  void SetShape(QRegion shape);
  // Changes the input shape but not where it takes clicks.
  void RenewInputShape();
  void SendShape(xcb_shape_kind_t kind, const QRegion& shape);
  // Sends what changed in the wish since the last commit; the requests
  // wait for the tick's flush.
  void CommitPointer(const TPointerWish& wish);

  QWindow& window_;
  TPointerLink& pointer_;
  TShapeSending shapeSending_;
  TLinkState pointerState_;
  // The shape the server holds, and the part of the window a repaint
  // covers: the shape rounded out to tiles.
  QRegion shape_;
  QRegion area_;
  // The input shape the server holds: the shape, or with one more pixel.
  QRegion inputShape_;
  TCompositorWatch compositor_;
  bool composited_ = false;
  // The frame last painted, and whether the window still shows it.
  TFrame painted_;
  bool paintedShows_ = false;
  TScreenPainter painter_;
};

}  // namespace platform::x11

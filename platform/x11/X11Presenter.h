// Presents the scene on the X server: the tick's input read from it, and
// each frame carried out on the overlay's window, on the pointer through
// its link, and as sound. On a GNOME Wayland session the server is Xwayland
// and the link goes through korvex's GNOME Shell extension, which alone can
// see and move the pointer there.
#pragma once

#include <QColor>
#include <QRegion>
#include <memory>

#include "platform/Frame.h"
#include "platform/Presenter.h"
#include "platform/x11/CompositorWatch.h"
#include "platform/x11/OverlayPicture.h"
#include "platform/x11/PointerCommit.h"
#include "platform/x11/PointerLink.h"
#include "platform/x11/Session.h"

namespace platform::x11 {

class TX11Presenter final : public TPresenter {
 public:
  TX11Presenter(const QColor& background, TPointerLink& pointer, TShapeSending shapeSending);
  // Frees a confined pointer and shows a hidden one.
  ~TX11Presenter() override;
  TX11Presenter(const TX11Presenter&) = delete;
  TX11Presenter& operator=(const TX11Presenter&) = delete;

  void Ask() override;
  TTickInput ReadInput() override;
  // Waits until the server has it all, so that the window is never mapped
  // with the wrong shape.
  void Start(const TFrame& first) override;
  // Shape, sound, pointer and pixels reach the server in one write.
  void Present(const TFrame& frame) override;

 private:
  // The frame in the screen's pixels: as it is, or drawn at the desktop's scale.
  const TFrame& OnScreen(const TFrame& frame);
  // A new window in the model that suits the screen takes the frame, and
  // only then does the old one go: nothing flashes in between but where the
  // compositor left and took the old window's alpha with it.
  void ChangePicture(const TFrame& frame, const QRegion& shape);
  // A window in the model that suits the screen, mapped.
  std::unique_ptr<TOverlayPicture> ShowNewPicture();

  QColor background_;
  TPointerLink& pointer_;
  TShapeSending shapeSending_;
  TLinkState pointerState_;
  TCompositorWatch compositor_;
  bool composited_ = false;
  std::unique_ptr<TOverlayPicture> picture_;
  TFrame scaled_;
};

}  // namespace platform::x11

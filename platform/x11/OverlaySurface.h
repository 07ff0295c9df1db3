// The overlay's window: borderless over the whole screen, always on top and
// never focused, taking clicks only. Its model says how the desktop learns
// which part of it shows; a window's visual never changes, so another model
// takes another window.
#pragma once

#include <xcb/xcb.h>

#include <QWindow>
#include <memory>

#include "platform/x11/KeepOnTop.h"

namespace platform::x11 {

enum class TWindowModel {
  // An opaque window whose shape is the figures: the one way to be
  // see-through where no compositing manager runs.
  Shaped,
  // A window with alpha, clear but for the figures, whose bounding shape
  // never changes: the compositor redraws only what is painted anew.
  Translucent,
};

class TOverlaySurface final : public QWindow {
 public:
  // Creates the native window, not yet shown.
  explicit TOverlaySurface(TWindowModel model);

  xcb_window_t Id() const { return static_cast<xcb_window_t>(winId()); }
  // Keeps the window on top together with this one, right below it.
  void KeepAlsoOnTop(xcb_window_t window) { keepOnTop_->KeepAlso(window); }

 private:
  std::unique_ptr<TKeepOnTop> keepOnTop_;
};

}  // namespace platform::x11

// Where an X server takes clicks at once, an input-only window over the
// whole screen, right below the overlay, takes them for it: its input shape
// follows the figures each frame, while the overlay's own takes nothing. A
// compositor draws no input-only window, so no shape of it makes it redraw
// anything.
#pragma once

#include <xcb/xcb.h>

#include <QRegion>

namespace platform::x11 {

class TClickWindow {
 public:
  // Creates and maps the window, taking no clicks yet.
  TClickWindow();
  ~TClickWindow();
  TClickWindow(const TClickWindow&) = delete;
  TClickWindow& operator=(const TClickWindow&) = delete;

  xcb_window_t Id() const { return window_; }
  // The part of the screen whose clicks korvex takes from now on; the
  // request waits in korvex's connection for the caller's flush.
  void TakeClicks(const QRegion& shape);

 private:
  xcb_window_t window_ = XCB_NONE;
  xcb_cursor_t cursor_ = XCB_NONE;
};

}  // namespace platform::x11

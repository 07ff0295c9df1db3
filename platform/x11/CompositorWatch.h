// Whether a compositing manager runs on the screen, asked once a tick along
// with the tick's other questions. Where one runs, each window draws into
// pixels of its own that the server keeps and the compositor blends by
// their alpha; on a bare server, what shows of a window is its shape, and
// whatever covered the overlay for a moment left its mark there, which
// only the next frame's pixels mend.
#pragma once

#include <xcb/xcb.h>

#include <optional>

namespace platform::x11 {

class TCompositorWatch {
 public:
  TCompositorWatch();

  // Asks without waiting for the answer.
  void Ask();
  // Whether one ran at the last question asked; false where the server
  // cannot tell.
  bool Composited();

 private:
  // The manager's selection, _NET_WM_CM_S and the screen's number.
  xcb_atom_t selection_ = XCB_NONE;
  std::optional<xcb_get_selection_owner_cookie_t> asked_;
};

}  // namespace platform::x11

/*
 * Tells whether a compositing manager runs by looking for an owner of the selection named after
 * the screen's number. Ask sends the question and keeps its cookie; Composited waits for that
 * answer and clears the cookie, so each answer is used once. Without a connection, an atom or a
 * reply the result is false.
 */
#include "platform/x11/CompositorWatch.h"

#include <cstdlib>
#include <string>

#include "platform/x11/XDisplay.h"

namespace platform::x11 {

TCompositorWatch::TCompositorWatch() {
  xcb_connection_t* c = Connection();
  if (c == nullptr) return;
  const std::string name = "_NET_WM_CM_S" + std::to_string(ScreenNumber());
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.c_str()), nullptr);
  if (atom == nullptr) return;
  selection_ = atom->atom;
  std::free(atom);
}

void TCompositorWatch::Ask() {
  xcb_connection_t* c = Connection();
  if (c == nullptr || selection_ == XCB_NONE) return;
  // An answer never read is older than the owner now.
  if (asked_) xcb_discard_reply(c, asked_->sequence);
  asked_ = xcb_get_selection_owner(c, selection_);
}

bool TCompositorWatch::Composited() {
  // With no question under way, one is asked here and its whole round trip waited for.
  if (!asked_) Ask();
  xcb_connection_t* c = Connection();
  if (c == nullptr || !asked_) return false;
  xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(c, *asked_, nullptr);
  asked_.reset();
  if (reply == nullptr) return false;
  const bool owned = reply->owner != XCB_NONE;
  std::free(reply);
  return owned;
}

}  // namespace platform::x11

#include "platform/x11/X11PointerLink.h"

#include <algorithm>
#include <cstdlib>

#include "platform/x11/XDisplay.h"

namespace platform::x11 {
namespace {

// Barriers reach this far past the box's corners: ones exactly as long as
// the box let a diagonal move slip out at a corner.
constexpr int kCornerOverlap = 3;

uint16_t Coordinate(int32_t v) { return static_cast<uint16_t>(std::clamp(v, 0, 65535)); }

int16_t WarpCoordinate(int32_t v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

void DropBarriers(xcb_connection_t* c, const std::array<xcb_xfixes_barrier_t, 4>& barriers) {
  for (xcb_xfixes_barrier_t id : barriers) xcb_xfixes_delete_pointer_barrier(c, id);
}

}  // namespace

TX11PointerLink::~TX11PointerLink() {
  xcb_connection_t* c = Connection();
  if (c != nullptr && asked_) xcb_discard_reply(c, asked_->sequence);
}

xcb_connection_t* TX11PointerLink::XFixes() {
  xcb_connection_t* c = Connection();
  if (c != nullptr && !xfixesReady_) {
    // The server refuses XFixes requests from a client that has not told it
    // which version it speaks; barriers need 5.
    xcb_discard_reply(c, xcb_xfixes_query_version(c, 5, 0).sequence);
    xfixesReady_ = true;
  }
  return c;
}

void TX11PointerLink::Hide() {
  if (xcb_connection_t* c = XFixes()) xcb_xfixes_hide_cursor(c, RootWindow());
}

// A vertical barrier at x stops the pointer at x going left and at x - 1
// going right, so barriers on the box's four edges hold it inside exactly.
void TX11PointerLink::Confine(const TRect& r) {
  xcb_connection_t* c = XFixes();
  if (c == nullptr) return;
  const int32_t o = kCornerOverlap;
  const std::array<TRect, 4> lines{{
      {r.Left, r.Top - o, r.Left, r.Bottom + o},
      {r.Right, r.Top - o, r.Right, r.Bottom + o},
      {r.Left - o, r.Top, r.Right + o, r.Top},
      {r.Left - o, r.Bottom, r.Right + o, r.Bottom},
  }};
  dropping_ = raised_;
  raised_.emplace();
  for (size_t i = 0; i < lines.size(); ++i) {
    (*raised_)[i] = xcb_generate_id(c);
    const TRect& l = lines[i];
    xcb_xfixes_create_pointer_barrier(c, (*raised_)[i], RootWindow(), Coordinate(l.Left), Coordinate(l.Top),
                                      Coordinate(l.Right), Coordinate(l.Bottom), 0, 0, nullptr);
  }
}

void TX11PointerLink::MoveTo(TPoint p) {
  // A warp passes through barriers, so the pointer lands on the point even
  // while it is confined elsewhere.
  if (xcb_connection_t* c = XFixes()) {
    xcb_warp_pointer(c, XCB_NONE, RootWindow(), 0, 0, 0, 0, WarpCoordinate(p.X), WarpCoordinate(p.Y));
  }
}

void TX11PointerLink::Release() {
  xcb_connection_t* c = XFixes();
  if (c != nullptr && raised_) DropBarriers(c, *raised_);
  raised_.reset();
}

void TX11PointerLink::Show() {
  if (xcb_connection_t* c = XFixes()) xcb_xfixes_show_cursor(c, RootWindow());
}

void TX11PointerLink::Finish() {
  xcb_connection_t* c = XFixes();
  if (c == nullptr) return;
  if (dropping_) DropBarriers(c, *dropping_);
  dropping_.reset();
}

void TX11PointerLink::AskPosition() {
  xcb_connection_t* c = Connection();
  if (c == nullptr) return;
  // An answer never read is older than the pointer now.
  if (asked_) xcb_discard_reply(c, asked_->sequence);
  asked_ = xcb_query_pointer(c, RootWindow());
}

bool TX11PointerLink::Position(TPoint& point) {
  if (!asked_) AskPosition();
  xcb_connection_t* c = Connection();
  if (c == nullptr || !asked_) return false;
  xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(c, *asked_, nullptr);
  asked_.reset();
  if (reply == nullptr) return false;
  point = {reply->root_x, reply->root_y};
  free(reply);
  return true;
}

}  // namespace platform::x11

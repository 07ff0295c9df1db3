#include "platform/live/LivePointer.h"

#include <xcb/xfixes.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

#include "platform/Platform.h"
#include "platform/live/XDisplay.h"

namespace platform::live {
namespace {

// Barriers reach this far past the box's corners: ones exactly as long as
// the box let a diagonal move slip out at a corner.
constexpr int kCornerOverlap = 3;

struct TPointerState {
  int DisplayCount = 0;
  bool XFixesReady = false;
  std::optional<TRect> Confinement;
  std::array<xcb_xfixes_barrier_t, 4> Barriers{};
};

TPointerState State;

xcb_connection_t* XFixes() {
  xcb_connection_t* c = Connection();
  if (c != nullptr && !State.XFixesReady) {
    // The server refuses XFixes requests from a client that has not told it
    // which version it speaks; barriers need 5.
    xcb_discard_reply(c, xcb_xfixes_query_version(c, 5, 0).sequence);
    State.XFixesReady = true;
  }
  return c;
}

uint16_t Coordinate(int32_t v) { return static_cast<uint16_t>(std::clamp(v, 0, 65535)); }

int16_t WarpCoordinate(int32_t v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

// The part of the box on the screen; a box that sank below the bottom edge
// becomes the bottom row under it, where the server keeps the pointer.
TRect OnScreen(const TRect& box) {
  const int32_t w = ScreenWidth();
  const int32_t h = ScreenHeight();
  TRect r;
  r.Left = std::clamp(box.Left, 0, w - 1);
  r.Top = std::clamp(box.Top, 0, h - 1);
  r.Right = std::clamp(box.Right, r.Left + 1, w);
  r.Bottom = std::clamp(box.Bottom, r.Top + 1, h);
  return r;
}

void DropBarriers(xcb_connection_t* c) {
  if (!State.Confinement) return;
  for (xcb_xfixes_barrier_t barrier : State.Barriers) xcb_xfixes_delete_pointer_barrier(c, barrier);
  State.Confinement.reset();
}

// A vertical barrier at x stops the pointer at x going left and at x - 1
// going right, so barriers on the box's four edges hold it inside exactly.
void RaiseBarriers(xcb_connection_t* c, const TRect& r) {
  const xcb_window_t root = RootWindow();
  const int32_t o = kCornerOverlap;
  const std::array<TRect, 4> lines{{
      {r.Left, r.Top - o, r.Left, r.Bottom + o},
      {r.Right, r.Top - o, r.Right, r.Bottom + o},
      {r.Left - o, r.Top, r.Right + o, r.Top},
      {r.Left - o, r.Bottom, r.Right + o, r.Bottom},
  }};
  for (size_t i = 0; i < lines.size(); ++i) {
    State.Barriers[i] = xcb_generate_id(c);
    const TRect& l = lines[i];
    xcb_xfixes_create_pointer_barrier(c, State.Barriers[i], root, Coordinate(l.Left), Coordinate(l.Top),
                                      Coordinate(l.Right), Coordinate(l.Bottom), 0, 0, nullptr);
  }
  State.Confinement = r;
}

}  // namespace

void ReleasePointer() {
  xcb_connection_t* c = XFixes();
  if (c == nullptr) return;
  DropBarriers(c);
  if (State.DisplayCount < 0) xcb_xfixes_show_cursor(c, RootWindow());
  State.DisplayCount = 0;
  xcb_flush(c);
}

}  // namespace platform::live

namespace platform {

using live::State;

bool GetCursorPos(TPoint& point) {
  xcb_connection_t* c = live::Connection();
  if (c == nullptr) return false;
  xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(c, xcb_query_pointer(c, live::RootWindow()), nullptr);
  if (reply == nullptr) return false;
  point = {reply->root_x, reply->root_y};
  free(reply);
  return true;
}

bool SetCursorPos(int32_t x, int32_t y) {
  xcb_connection_t* c = live::Connection();
  if (c == nullptr) return false;
  // A warp passes through barriers, so the pointer lands on the point even
  // while it is confined elsewhere.
  xcb_warp_pointer(c, XCB_NONE, live::RootWindow(), 0, 0, 0, 0, live::WarpCoordinate(x), live::WarpCoordinate(y));
  xcb_flush(c);
  return true;
}

bool ClipCursor(const TRect* rect) {
  xcb_connection_t* c = live::XFixes();
  if (c == nullptr) return false;
  if (rect == nullptr) {
    live::DropBarriers(c);
  } else {
    const TRect box = live::OnScreen(*rect);
    if (State.Confinement == box) return true;
    live::DropBarriers(c);
    live::RaiseBarriers(c, box);
  }
  xcb_flush(c);
  return true;
}

int ShowCursor(bool show) {
  const int before = State.DisplayCount;
  State.DisplayCount += show ? 1 : -1;
  // XFixes counts hides per client: one request per crossing of zero.
  xcb_connection_t* c = live::XFixes();
  if (c != nullptr && (before < 0) != (State.DisplayCount < 0)) {
    if (State.DisplayCount < 0) {
      xcb_xfixes_hide_cursor(c, live::RootWindow());
    } else {
      xcb_xfixes_show_cursor(c, live::RootWindow());
    }
    xcb_flush(c);
  }
  return State.DisplayCount;
}

}  // namespace platform

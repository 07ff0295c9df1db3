#include "platform/live/LivePointer.h"

#include <xcb/xfixes.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

#include "platform/Platform.h"
#include "platform/live/LiveScreen.h"
#include "platform/live/XDisplay.h"

namespace platform::live {
namespace {

// Barriers reach this far past the box's corners: ones exactly as long as
// the box let a diagonal move slip out at a corner.
constexpr int kCornerOverlap = 3;

struct TBarriers {
  TRect Box;
  std::array<xcb_xfixes_barrier_t, 4> Ids;
};

// What the scene asked for, in its own coordinates, and what the server has.
struct TPointerState {
  int DisplayCount = 0;
  std::optional<TPoint> PendingWarp;
  std::optional<TRect> WantedBox;
  bool XFixesReady = false;
  bool ServerHidden = false;
  std::optional<TBarriers> Raised;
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

TPoint ToRoot(TPoint p) {
  const TPoint origin = ScreenOrigin();
  return {p.X + origin.X, p.Y + origin.Y};
}

// Where the server puts a warp: it keeps the pointer on the desktop.
TPoint OnDesktop(TPoint p) {
  const TRect d = DesktopBounds();
  return {std::clamp(p.X, d.Left, d.Right - 1), std::clamp(p.Y, d.Top, d.Bottom - 1)};
}

// The part of the box on the desktop, in root coordinates; a box that sank
// below the bottom edge becomes the bottom row under it, where the server
// keeps the pointer.
TRect BarrierBox(const TRect& box) {
  const TPoint origin = ScreenOrigin();
  const TRect d = DesktopBounds();
  TRect r;
  r.Left = std::clamp(box.Left + origin.X, d.Left, d.Right - 1);
  r.Top = std::clamp(box.Top + origin.Y, d.Top, d.Bottom - 1);
  r.Right = std::clamp(box.Right + origin.X, r.Left + 1, d.Right);
  r.Bottom = std::clamp(box.Bottom + origin.Y, r.Top + 1, d.Bottom);
  return r;
}

// A vertical barrier at x stops the pointer at x going left and at x - 1
// going right, so barriers on the box's four edges hold it inside exactly.
TBarriers RaiseBarriers(xcb_connection_t* c, const TRect& r) {
  const int32_t o = kCornerOverlap;
  const std::array<TRect, 4> lines{{
      {r.Left, r.Top - o, r.Left, r.Bottom + o},
      {r.Right, r.Top - o, r.Right, r.Bottom + o},
      {r.Left - o, r.Top, r.Right + o, r.Top},
      {r.Left - o, r.Bottom, r.Right + o, r.Bottom},
  }};
  TBarriers raised{r, {}};
  for (size_t i = 0; i < lines.size(); ++i) {
    raised.Ids[i] = xcb_generate_id(c);
    const TRect& l = lines[i];
    xcb_xfixes_create_pointer_barrier(c, raised.Ids[i], RootWindow(), Coordinate(l.Left), Coordinate(l.Top),
                                      Coordinate(l.Right), Coordinate(l.Bottom), 0, 0, nullptr);
  }
  return raised;
}

void DropBarriers(xcb_connection_t* c, const TBarriers& barriers) {
  for (xcb_xfixes_barrier_t id : barriers.Ids) xcb_xfixes_delete_pointer_barrier(c, id);
}

}  // namespace

void CommitPointer() {
  xcb_connection_t* c = XFixes();
  if (c == nullptr) return;
  const bool hide = State.DisplayCount < 0;
  bool sent = false;
  if (hide && !State.ServerHidden) {
    xcb_xfixes_hide_cursor(c, RootWindow());
    State.ServerHidden = true;
    sent = true;
  }
  // The new box is raised before the old one is dropped, so that the pointer
  // is held at every moment between the two.
  std::optional<TBarriers> old;
  const std::optional<TRect> box = State.WantedBox ? std::optional(BarrierBox(*State.WantedBox)) : std::nullopt;
  const std::optional<TRect> raisedBox = State.Raised ? std::optional(State.Raised->Box) : std::nullopt;
  if (box != raisedBox) {
    old = State.Raised;
    State.Raised.reset();
    if (box) State.Raised = RaiseBarriers(c, *box);
    sent = true;
  }
  if (State.PendingWarp) {
    // A warp passes through barriers, so the pointer lands on the point
    // even while it is confined elsewhere.
    const TPoint p = ToRoot(*State.PendingWarp);
    xcb_warp_pointer(c, XCB_NONE, RootWindow(), 0, 0, 0, 0, WarpCoordinate(p.X), WarpCoordinate(p.Y));
    State.PendingWarp.reset();
    sent = true;
  }
  if (old) DropBarriers(c, *old);
  if (!hide && State.ServerHidden) {
    xcb_xfixes_show_cursor(c, RootWindow());
    State.ServerHidden = false;
    sent = true;
  }
  if (sent) xcb_flush(c);
}

void ReleasePointer() {
  State.WantedBox.reset();
  State.PendingWarp.reset();
  State.DisplayCount = 0;
  CommitPointer();
}

}  // namespace platform::live

namespace platform {

using live::State;

bool GetCursorPos(TPoint& point) {
  const TPoint origin = live::ScreenOrigin();
  if (State.PendingWarp) {
    const TPoint root = live::OnDesktop(live::ToRoot(*State.PendingWarp));
    point = {root.X - origin.X, root.Y - origin.Y};
    return true;
  }
  xcb_connection_t* c = live::Connection();
  if (c == nullptr) return false;
  xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(c, xcb_query_pointer(c, live::RootWindow()), nullptr);
  if (reply == nullptr) return false;
  point = {reply->root_x - origin.X, reply->root_y - origin.Y};
  free(reply);
  return true;
}

bool SetCursorPos(int32_t x, int32_t y) {
  if (live::Connection() == nullptr) return false;
  State.PendingWarp = TPoint{x, y};
  return true;
}

bool ClipCursor(const TRect* rect) {
  if (live::Connection() == nullptr) return false;
  State.WantedBox = rect != nullptr ? std::optional(*rect) : std::nullopt;
  return true;
}

int ShowCursor(bool show) {
  State.DisplayCount += show ? 1 : -1;
  return State.DisplayCount;
}

}  // namespace platform

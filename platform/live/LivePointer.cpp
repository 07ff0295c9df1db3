#include "platform/live/LivePointer.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/Platform.h"
#include "platform/live/LiveScreen.h"
#include "platform/live/ShellPointerLink.h"
#include "platform/live/X11PointerLink.h"
#include "platform/live/XDisplay.h"

namespace platform::live {
namespace {

// What the scene asked for, in its own coordinates, and what the link has.
struct TPointerState {
  int DisplayCount = 0;
  std::optional<TPoint> PendingWarp;
  std::optional<TRect> WantedBox;
  // Where the pointer was this tick, in root coordinates, once read.
  std::optional<TPoint> TickPosition;
  bool LinkHidden = false;
  std::optional<TRect> LinkBox;
  std::unique_ptr<TPointerLink> Link;
};

TPointerState State;

TPoint ToRoot(TPoint p) {
  const TPoint origin = ScreenOrigin();
  return {p.X + origin.X, p.Y + origin.Y};
}

// Where a warp lands: the pointer stays on the desktop.
TPoint OnDesktop(TPoint p) {
  const TRect d = DesktopBounds();
  return {std::clamp(p.X, d.Left, d.Right - 1), std::clamp(p.Y, d.Top, d.Bottom - 1)};
}

// The part of the box on the desktop, in root coordinates; a box that sank
// below the bottom edge becomes the bottom row under it, where the pointer
// stays.
TRect DesktopBox(const TRect& box) {
  const TPoint origin = ScreenOrigin();
  const TRect d = DesktopBounds();
  TRect r;
  r.Left = std::clamp(box.Left + origin.X, d.Left, d.Right - 1);
  r.Top = std::clamp(box.Top + origin.Y, d.Top, d.Bottom - 1);
  r.Right = std::clamp(box.Right + origin.X, r.Left + 1, d.Right);
  r.Bottom = std::clamp(box.Bottom + origin.Y, r.Top + 1, d.Bottom);
  return r;
}

}  // namespace

std::string StartPointer(bool throughShell) {
  if (!throughShell) {
    State.Link = std::make_unique<TX11PointerLink>();
    return "";
  }
  std::string problem;
  State.Link = TShellPointerLink::Open(problem);
  return problem;
}

void AskPointer() {
  State.TickPosition.reset();
  if (State.Link) State.Link->AskPosition();
}

void CommitPointer() {
  State.TickPosition.reset();
  if (!State.Link) return;
  TPointerLink& link = *State.Link;
  const bool hide = State.DisplayCount < 0;
  bool sent = false;
  if (hide && !State.LinkHidden) {
    link.Hide();
    State.LinkHidden = true;
    sent = true;
  }
  const std::optional<TRect> box = State.WantedBox ? std::optional(DesktopBox(*State.WantedBox)) : std::nullopt;
  const bool boxChanged = box != State.LinkBox;
  if (boxChanged && box) link.Confine(*box);
  if (State.PendingWarp) {
    link.MoveTo(OnDesktop(ToRoot(*State.PendingWarp)));
    State.PendingWarp.reset();
    sent = true;
  }
  if (boxChanged && !box) link.Release();
  if (boxChanged) {
    State.LinkBox = box;
    sent = true;
  }
  if (!hide && State.LinkHidden) {
    link.Show();
    State.LinkHidden = false;
    sent = true;
  }
  if (sent) link.Finish();
}

void ReleasePointer() {
  State.WantedBox.reset();
  State.PendingWarp.reset();
  State.DisplayCount = 0;
  CommitPointer();
  Flush();
  State.Link.reset();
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
  if (!State.TickPosition) {
    TPoint root;
    if (!State.Link || !State.Link->Position(root)) return false;
    State.TickPosition = root;
  }
  point = {State.TickPosition->X - origin.X, State.TickPosition->Y - origin.Y};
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

/*
 * Turns the scene's wish for the pointer into calls on one link, translating between screen and
 * root coordinates on the way. State keeps the link and what it was last told, and CommitPointer
 * sends only the differences. StartPointer has to come first: without a link, commits do nothing
 * and reads give (0, 0).
 */
#include "platform/live/LivePointer.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/live/LiveScreen.h"
#include "platform/live/ShellPointerLink.h"
#include "platform/live/X11PointerLink.h"
#include "platform/live/XDisplay.h"

namespace platform::live {
namespace {

// What the link has.
struct TPointerState {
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
  // Right and Bottom lie just outside: on a desktop from 0 to 1920, an x of 1920 lands on 1919.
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
  // The far edges are held at least one pixel past the near ones, so the box is never empty. With
  // a desktop bottom of 1080, a box from 1100 to 1150 becomes 1079 to 1080.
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
  if (State.Link) State.Link->AskPosition();
}

TPoint ReadPointer() {
  TPoint root;
  if (!State.Link || !State.Link->Position(root)) return {0, 0};
  const TPoint origin = ScreenOrigin();
  return {root.X - origin.X, root.Y - origin.Y};
}

void CommitPointer(const TPointerWish& wish) {
  if (!State.Link) return;
  TPointerLink& link = *State.Link;
  const bool hide = !wish.Shown();
  bool sent = false;
  if (hide && !State.LinkHidden) {
    link.Hide();
    State.LinkHidden = true;
    sent = true;
  }
  // Compared after clamping, so a changed desktop or screen origin also counts as a new box, even
  // when the wish is the same.
  const std::optional<TRect> box = wish.Confine ? std::optional(DesktopBox(*wish.Confine)) : std::nullopt;
  const bool boxChanged = box != State.LinkBox;
  if (boxChanged && box) link.Confine(*box);
  if (wish.MoveTo) {
    link.MoveTo(OnDesktop(ToRoot(*wish.MoveTo)));
    sent = true;
  }
  // The old box is let go only after the warp has been sent.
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
  // The empty wish undoes whatever is still in force. It must be sent and flushed while the link
  // is open.
  CommitPointer({});
  Flush();
  State.Link.reset();
}

}  // namespace platform::live

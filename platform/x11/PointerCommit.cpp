#include "platform/x11/PointerCommit.h"

#include <algorithm>

namespace platform::x11 {
namespace {

// Where a warp lands: the pointer stays on the desktop.
TPoint OnDesktop(TPoint p, const TScreenPlace& place) {
  return ClampInto({p.X + place.Origin.X, p.Y + place.Origin.Y}, place.Desktop);
}

// The part of the box on the desktop; a box that sank below the bottom
// edge becomes the bottom row under it, where the pointer stays.
TRect DesktopBox(const TRect& box, const TScreenPlace& place) {
  const TRect& d = place.Desktop;
  TRect r;
  r.Left = std::clamp(box.Left + place.Origin.X, d.Left, d.Right - 1);
  r.Top = std::clamp(box.Top + place.Origin.Y, d.Top, d.Bottom - 1);
  r.Right = std::clamp(box.Right + place.Origin.X, r.Left + 1, d.Right);
  r.Bottom = std::clamp(box.Bottom + place.Origin.Y, r.Top + 1, d.Bottom);
  return r;
}

}  // namespace

TPointerCommit PlanPointerCommit(const TPointerWish& wish, TLinkState& state, const TScreenPlace& place) {
  TPointerCommit commit;
  const auto add = [&commit](TLinkCall call) { commit.Calls[commit.Count++] = call; };
  const bool hide = !wish.Shown();
  if (hide && !state.Hidden) add({TLinkCall::TKind::Hide});
  const std::optional<TRect> box = wish.Confine ? std::optional(DesktopBox(*wish.Confine, place)) : std::nullopt;
  const bool boxChanged = box != state.Box;
  if (boxChanged && box) add({TLinkCall::TKind::Confine, *box});
  if (wish.MoveTo) add({TLinkCall::TKind::MoveTo, {}, OnDesktop(*wish.MoveTo, place)});
  if (boxChanged && !box) add({TLinkCall::TKind::Release});
  if (!hide && state.Hidden) add({TLinkCall::TKind::Show});
  state = {hide, box};
  return commit;
}

}  // namespace platform::x11

#include "platform/x11/PointerCommit.h"

#include <algorithm>

namespace platform::x11 {
namespace {

// How far a value lies outside [start, end).
int32_t Gap(int32_t value, int32_t start, int32_t end) { return std::max({start - value, value - (end - 1), 0}); }

// The monitor under a point: of those nearest across, the nearest up or
// down, so that a capture sinking below a short monitor stays on it rather
// than jumping to a taller one beside it.
const TRect& MonitorUnder(TPoint p, std::span<const TRect> monitors) {
  const TRect* best = &monitors.front();
  for (const TRect& m : monitors) {
    const int32_t across = Gap(p.X, m.Left, m.Right);
    const int32_t bestAcross = Gap(p.X, best->Left, best->Right);
    if (across < bestAcross ||
        (across == bestAcross && Gap(p.Y, m.Top, m.Bottom) < Gap(p.Y, best->Top, best->Bottom))) {
      best = &m;
    }
  }
  return *best;
}

// Where a warp lands: the pointer stays on a monitor.
TPoint OnMonitor(TPoint p, const TScreenPlace& place) {
  const TPoint root = place.ToRoot(p);
  return ClampInto(root, MonitorUnder(root, place.Monitors));
}

// The part of the box on the monitor under its centre; a box that sank
// below that monitor's bottom edge becomes the bottom row under it, where
// the pointer stays.
TRect MonitorBox(const TRect& box, const TScreenPlace& place) {
  const TPoint topLeft = place.ToRoot({box.Left, box.Top});
  const TPoint bottomRight = place.ToRoot({box.Right, box.Bottom});
  const TRect& m = MonitorUnder({(topLeft.X + bottomRight.X) / 2, (topLeft.Y + bottomRight.Y) / 2}, place.Monitors);
  TRect r;
  r.Left = std::clamp(topLeft.X, m.Left, m.Right - 1);
  r.Top = std::clamp(topLeft.Y, m.Top, m.Bottom - 1);
  r.Right = std::clamp(bottomRight.X, r.Left + 1, m.Right);
  r.Bottom = std::clamp(bottomRight.Y, r.Top + 1, m.Bottom);
  return r;
}

}  // namespace

TPointerCommit PlanPointerCommit(const TPointerWish& wish, TLinkState& state, const TScreenPlace& place) {
  TPointerCommit commit;
  const auto add = [&commit](TLinkCall call) { commit.Calls[commit.Count++] = call; };
  const bool hide = !wish.Shown();
  if (hide && !state.Hidden) add({TLinkCall::TKind::Hide});
  const std::optional<TRect> box = wish.Confine ? std::optional(MonitorBox(*wish.Confine, place)) : std::nullopt;
  const bool boxChanged = box != state.Box;
  if (boxChanged && box) add({TLinkCall::TKind::Confine, *box});
  if (wish.MoveTo) add({TLinkCall::TKind::MoveTo, {}, OnMonitor(*wish.MoveTo, place)});
  if (boxChanged && !box) add({TLinkCall::TKind::Release});
  if (!hide && state.Hidden) add({TLinkCall::TKind::Show});
  state = {hide, box};
  return commit;
}

}  // namespace platform::x11

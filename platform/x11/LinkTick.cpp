/*
 * Carries the pointer's data between the link and the scene once a tick. ReadTickInput turns root
 * coordinates into ones counted from the screen's corner. CommitPointer lets PlanPointerCommit
 * choose the calls and update the state, then makes them on the link in the planned order.
 */
#include "platform/x11/LinkTick.h"

#include "platform/FilePresence.h"
#include "platform/x11/ScreenGeometry.h"

namespace platform::x11 {

TTickInput ReadTickInput(TPointerLink& pointer) {
  const TPoint origin = ScreenOrigin();
  const TRect desktop = DesktopBounds();
  // A link that cannot tell leaves the pointer at the screen's corner.
  TPoint root{};
  if (!pointer.Position(root)) root = origin;
  // With the screen's corner at (1920, 0), a pointer at root (2000, 50) becomes (80, 50), and a
  // desktop that starts at 0 gets the left edge -1920.
  return {{root.X - origin.X, root.Y - origin.Y},
          ScreenWidth(),
          ScreenHeight(),
          {desktop.Left - origin.X, desktop.Top - origin.Y, desktop.Right - origin.X, desktop.Bottom - origin.Y},
          FileIsPresent(kSoundFile)};
}

void CommitPointer(const TPointerWish& wish, TLinkState& state, TPointerLink& pointer) {
  const TPointerCommit commit = PlanPointerCommit(wish, state, {ScreenOrigin(), DesktopBounds()});
  for (int i = 0; i < commit.Count; ++i) {
    const TLinkCall& call = commit.Calls[i];
    switch (call.Kind) {
      case TLinkCall::TKind::Hide:
        pointer.Hide();
        break;
      case TLinkCall::TKind::Confine:
        pointer.Confine(call.Box);
        break;
      case TLinkCall::TKind::MoveTo:
        pointer.MoveTo(call.Point);
        break;
      case TLinkCall::TKind::Release:
        pointer.Release();
        break;
      case TLinkCall::TKind::Show:
        pointer.Show();
        break;
    }
  }
  // Finish closes a batch of calls, so a tick that changed nothing leaves the link alone.
  if (commit.Count > 0) pointer.Finish();
}

}  // namespace platform::x11

/*
 * Converts between the pointer link's root coordinates and the scene's: one function reads the
 * link into a tick's input, the other turns the scene's wish into link calls, and both build their
 * place from the same origin, monitors and scale.
 */
#include "platform/x11/LinkTick.h"

#include "platform/FilePresence.h"
#include "platform/x11/ScreenGeometry.h"

namespace platform::x11 {

TTickInput ReadTickInput(TPointerLink& pointer) {
  const TMonitors monitors = pointer.Monitors();
  const TScreenPlace place{ScreenOrigin(), monitors.All(), pointer.DesktopScale()};
  // A link that cannot tell leaves the pointer at the screen's corner.
  TPoint root{};
  if (!pointer.Position(root)) root = place.Origin;
  // Whatever a link heard, the scene's arithmetic holds only for points on
  // the desktop.
  root = ClampInto(root, monitors.Bounds());
  // Sizes are divided by the scale to match the converted points: at scale 2, a 3840-pixel width
  // reaches the scene as 1920.
  return {place.ToScene(root), ScreenWidth() / place.Scale, ScreenHeight() / place.Scale,
          place.ToScene(monitors.Bounds()), FileIsPresent(kSoundFile)};
}

void CommitPointer(const TPointerWish& wish, TLinkState& state, TPointerLink& pointer) {
  const TMonitors monitors = pointer.Monitors();
  const TPointerCommit commit =
      PlanPointerCommit(wish, state, {ScreenOrigin(), monitors.All(), pointer.DesktopScale()});
  // The calls run strictly in the plan's order; Box is read only for Confine and Point only for
  // MoveTo.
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
  // Finish comes once, after the last call; an empty plan skips it.
  if (commit.Count > 0) pointer.Finish();
}

}  // namespace platform::x11

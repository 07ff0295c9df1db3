// What a tick sends down the pointer link: only what changed in the scene's
// wish since the last tick, in an order that never shows the cursor where it
// should not be (a warp sent ahead of the hide would show it at its new
// place), with the box and the warp placed on a monitor.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "platform/Frame.h"

namespace platform::x11 {

// What the link has now.
struct TLinkState {
  bool Hidden = false;
  // In root coordinates.
  std::optional<TRect> Box;
};

// Where the scene's screen lies: the primary monitor's top-left corner and
// every monitor, in root coordinates, and the root pixels each way that one
// scene pixel takes (the desktop's logical pixel, where the X screen has
// more pixels than that).
struct TScreenPlace {
  TPoint Origin;
  std::span<const TRect> Monitors;
  int32_t Scale = 1;

  TPoint ToRoot(TPoint p) const { return {Origin.X + p.X * Scale, Origin.Y + p.Y * Scale}; }
  // The scene pixel that holds the root pixel.
  TPoint ToScene(TPoint p) const { return {FloorDivide(p.X - Origin.X, Scale), FloorDivide(p.Y - Origin.Y, Scale)}; }
  // The scene pixels that a box of root pixels touches.
  TRect ToScene(const TRect& r) const {
    return {FloorDivide(r.Left - Origin.X, Scale), FloorDivide(r.Top - Origin.Y, Scale),
            FloorDivide(r.Right - 1 - Origin.X, Scale) + 1, FloorDivide(r.Bottom - 1 - Origin.Y, Scale) + 1};
  }
};

struct TLinkCall {
  enum class TKind { Hide, Confine, MoveTo, Release, Show };
  TKind Kind;
  // The box for Confine, the point for MoveTo, in root coordinates.
  TRect Box{};
  TPoint Point{};
  friend bool operator==(const TLinkCall&, const TLinkCall&) = default;
};

struct TPointerCommit {
  std::array<TLinkCall, 4> Calls{};
  int Count = 0;
};

// The calls that bring the link from `state` to the wish, in the order
// Hide, Confine, MoveTo, Release, Show; `state` becomes what the link has
// after them. No calls when nothing changed.
TPointerCommit PlanPointerCommit(const TPointerWish& wish, TLinkState& state, const TScreenPlace& place);

}  // namespace platform::x11

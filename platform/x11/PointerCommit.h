// What a tick sends down the pointer link: only what changed in the scene's
// wish since the last tick, in an order that never shows the cursor where it
// should not be (a warp sent ahead of the hide would show it at its new
// place), with the box and the warp placed on the desktop.
#pragma once

#include <array>
#include <optional>

#include "platform/Frame.h"

namespace platform::x11 {

// What the link has now.
struct TLinkState {
  bool Hidden = false;
  // In root coordinates.
  std::optional<TRect> Box;
};

// Where the scene's screen lies: the primary monitor's top-left corner and
// every monitor together, in root coordinates.
struct TScreenPlace {
  TPoint Origin;
  TRect Desktop;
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

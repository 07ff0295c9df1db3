// Where the scene's screen lies on the X display. The scene's (0, 0) is the
// primary monitor's top-left corner, which need not be the root window's.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/Geometry.h"

namespace platform::x11 {

// The primary monitor's size, read afresh at every call.
int32_t ScreenWidth();
int32_t ScreenHeight();
// The primary monitor's top-left corner in root coordinates.
TPoint ScreenOrigin();

// Monitors, the primary first.
class TMonitors {
 public:
  // Beyond the most it holds, the last monitors are left out.
  void Add(const TRect& monitor);
  std::span<const TRect> All() const { return {rects_.data(), static_cast<size_t>(count_)}; }
  // The box that holds them all; empty when there are none.
  TRect Bounds() const;

 private:
  std::array<TRect, 16> rects_{};
  int count_ = 0;
};

// Every monitor in root coordinates, as the server has them now.
TMonitors ServerMonitors();

}  // namespace platform::x11

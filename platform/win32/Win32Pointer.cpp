// The seam's pointer on Windows: the system pointer itself.
#include "platform/win32/Win32Pointer.h"

#include <algorithm>
#include <optional>

#include "platform/win32/WindowsApi.h"

namespace platform::win32 {
namespace {

struct TPointerState {
  bool Started = false;
  // The scene's display count, and the system's as last set.
  int DisplayCount = 0;
  int SystemCount = 0;
  std::optional<TPoint> PendingWarp;
  // A confinement asked for since the last commit: a box, or none to free.
  std::optional<std::optional<TRect>> PendingClip;
  // The confinement this program set, if any.
  std::optional<RECT> OurClip;
};

TPointerState State;

// The scene's count starts from the system's own, which is -1 on a machine
// without a mouse.
void Start() {
  if (State.Started) return;
  ::ShowCursor(TRUE);
  State.SystemCount = State.DisplayCount = ::ShowCursor(FALSE);
  State.Started = true;
}

void ApplyClip(const std::optional<TRect>& box) {
  if (!box) {
    State.OurClip.reset();
    ::ClipCursor(nullptr);
    return;
  }
  const RECT rect{box->Left, box->Top, box->Right, box->Bottom};
  if (::ClipCursor(&rect) != 0) State.OurClip = rect;
}

// Windows holds the program's own move inside the clip rectangle, while the
// seam's move lands exactly on (x, y): a confinement that leaves the point
// out is first widened to take it in, until the caller confines again.
void ApplyWarp(TPoint p) {
  if (State.OurClip && !::PtInRect(&*State.OurClip, POINT{p.X, p.Y})) {
    const RECT& clip = *State.OurClip;
    const RECT wider{std::min(clip.left, LONG{p.X}), std::min(clip.top, LONG{p.Y}),
                     std::max(clip.right, LONG{p.X} + 1), std::max(clip.bottom, LONG{p.Y} + 1)};
    if (::ClipCursor(&wider) != 0) State.OurClip = wider;
  }
  ::SetCursorPos(p.X, p.Y);
}

}  // namespace

void CommitPointer() {
  Start();
  while (State.SystemCount > State.DisplayCount) State.SystemCount = ::ShowCursor(FALSE);
  if (State.PendingClip) ApplyClip(*State.PendingClip);
  if (State.PendingWarp) ApplyWarp(*State.PendingWarp);
  while (State.SystemCount < State.DisplayCount) State.SystemCount = ::ShowCursor(TRUE);
  State.PendingClip.reset();
  State.PendingWarp.reset();
}

}  // namespace platform::win32

namespace platform {

using win32::State;

bool GetCursorPos(TPoint& point) {
  if (State.PendingWarp) {
    point = *State.PendingWarp;
    return true;
  }
  POINT p{};
  if (::GetCursorPos(&p) == 0) return false;
  point = {p.x, p.y};
  return true;
}

bool SetCursorPos(int32_t x, int32_t y) {
  State.PendingWarp = TPoint{x, y};
  return true;
}

bool ClipCursor(const TRect* rect) {
  State.PendingClip = rect != nullptr ? std::optional(*rect) : std::nullopt;
  return true;
}

// The display count is the system's own, kept per thread; the system follows
// it at the next commit.
int ShowCursor(bool show) {
  win32::Start();
  State.DisplayCount += show ? 1 : -1;
  return State.DisplayCount;
}

}  // namespace platform

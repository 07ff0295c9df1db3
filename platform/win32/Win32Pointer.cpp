// The scene's pointer on Windows: the system pointer itself.
#include "platform/win32/Win32Pointer.h"

#include <algorithm>
#include <optional>

#include <windows.h>

namespace platform::win32 {
namespace {

struct TPointerState {
  bool Started = false;
  // The system's display count as last set.
  int SystemCount = 0;
  // The confinement last wished for.
  std::optional<TRect> WishedClip;
  // The confinement this program set, if any.
  std::optional<RECT> OurClip;
};

TPointerState State;

// The system's count, which is -1 on a machine without a mouse.
void Start() {
  if (State.Started) return;
  ::ShowCursor(TRUE);
  State.SystemCount = ::ShowCursor(FALSE);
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
// scene's move lands exactly on (x, y): a confinement that leaves the point
// out is first widened to take it in, until the scene confines again.
void ApplyWarp(TPoint p) {
  if (State.OurClip && !::PtInRect(&*State.OurClip, POINT{p.X, p.Y})) {
    const RECT& clip = *State.OurClip;
    const RECT wider{std::min(clip.left, LONG{p.X}), std::min(clip.top, LONG{p.Y}), std::max(clip.right, LONG{p.X} + 1),
                     std::max(clip.bottom, LONG{p.Y} + 1)};
    if (::ClipCursor(&wider) != 0) State.OurClip = wider;
  }
  ::SetCursorPos(p.X, p.Y);
}

}  // namespace

void CommitPointer(const TPointerWish& wish) {
  Start();
  while (State.SystemCount > wish.DisplayCount) State.SystemCount = ::ShowCursor(FALSE);
  if (wish.Confine != State.WishedClip) {
    ApplyClip(wish.Confine);
    State.WishedClip = wish.Confine;
  }
  if (wish.MoveTo) ApplyWarp(*wish.MoveTo);
  while (State.SystemCount < wish.DisplayCount) State.SystemCount = ::ShowCursor(TRUE);
}

}  // namespace platform::win32

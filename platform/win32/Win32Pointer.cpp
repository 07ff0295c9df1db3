// The seam's pointer on Windows: the system pointer itself.
#include <algorithm>
#include <optional>

#include "platform/win32/WindowsApi.h"

namespace platform {
namespace {

// The confinement this program set, if any.
std::optional<RECT> OurClip;

}  // namespace

bool GetCursorPos(TPoint& point) {
  POINT p{};
  if (::GetCursorPos(&p) == 0) return false;
  point = {p.x, p.y};
  return true;
}

// Windows holds the program's own move inside the clip rectangle, while the
// seam's move lands exactly on (x, y): a confinement that leaves the point
// out is first widened to take it in, until the caller confines again.
bool SetCursorPos(int32_t x, int32_t y) {
  if (OurClip && !::PtInRect(&*OurClip, POINT{x, y})) {
    const RECT wider{std::min(OurClip->left, LONG{x}), std::min(OurClip->top, LONG{y}),
                     std::max(OurClip->right, LONG{x} + 1), std::max(OurClip->bottom, LONG{y} + 1)};
    if (::ClipCursor(&wider) != 0) OurClip = wider;
  }
  return ::SetCursorPos(x, y) != 0;
}

bool ClipCursor(const TRect* rect) {
  if (rect == nullptr) {
    OurClip.reset();
    return ::ClipCursor(nullptr) != 0;
  }
  const RECT box{rect->Left, rect->Top, rect->Right, rect->Bottom};
  if (::ClipCursor(&box) == 0) return false;
  OurClip = box;
  return true;
}

// The display count is the system's own, kept per thread.
int ShowCursor(bool show) { return ::ShowCursor(show ? TRUE : FALSE); }

}  // namespace platform

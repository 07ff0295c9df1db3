// The window region that makes the overlay's shape on Windows.
#include <vector>

#include "platform/Regions.h"
#include "platform/win32/GdiRegions.h"
#include "platform/win32/Win32Window.h"

namespace platform {
namespace {

// A copy of the region rebuilt rectangle by rectangle. Wine's region code can
// leave touching rectangles side by side in a band, and its SetWindowRgn then
// refuses the region; the rebuild joins them. Windows' own regions come out
// unchanged.
HGDIRGN CanonicalCopy(HGDIRGN region) {
  const DWORD size = ::GetRegionData(region, 0, nullptr);
  if (size == 0) return nullptr;
  std::vector<char> buffer(size);
  auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
  if (::GetRegionData(region, size, data) == 0) return nullptr;
  return ::ExtCreateRegion(nullptr, size, data);
}

}  // namespace

bool SetWindowRgn(HWND window, HRGN region, bool redraw) {
  if (window == nullptr || !regions::IsLive(region)) return false;
  const HGDIRGN shape = CanonicalCopy(regions::GdiRegion(region));
  if (shape == nullptr) return false;
  if (::SetWindowRgn(window->Handle, shape, redraw ? TRUE : FALSE) == 0) {
    ::DeleteObject(shape);
    return false;
  }
  // The system owns the copy from here on; the window's region is ours no more.
  regions::Free(region);
  return true;
}

}  // namespace platform

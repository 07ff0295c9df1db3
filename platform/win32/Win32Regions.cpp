// The seam's region operations on Windows: GDI regions, and the window
// region that makes the overlay's shape.
#include "platform/Regions.h"
#include "platform/win32/GdiRegions.h"
#include "platform/win32/Win32Window.h"

namespace platform {

HRGN CreateRectRgn(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return regions::MakeRect(left, top, right, bottom);
}

HRGN CreateEllipticRgn(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return regions::MakeEllipse(left, top, right, bottom);
}

HRGN CreatePolygonRgn(const TPoint* points, int count) { return regions::MakePolygon(points, count); }

int CombineRgn(HRGN dest, HRGN a, HRGN b, CombineMode mode) { return regions::Combine(dest, a, b, mode); }

bool DeleteObject(HRGN region) { return regions::Free(region); }

bool SetWindowRgn(HWND window, HRGN region, bool redraw) {
  const ::HRGN shape = regions::GdiRegion(region);
  if (window == nullptr || shape == nullptr) return false;
  if (::SetWindowRgn(window->Handle, shape, redraw ? TRUE : FALSE) == 0) return false;
  // The system owns and deletes the GDI region from here on.
  regions::ForgetHandle(region);
  return true;
}

}  // namespace platform

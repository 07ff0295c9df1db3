// Regions on the live desktop: the counted QRegion handles, and the window
// that takes one as its X shape.
#include "platform/Regions.h"
#include "platform/live/LiveWindow.h"
#include "platform/qt/QtRegions.h"

namespace platform {

TWindow::~TWindow() { regions::Free(Owned); }

HRGN CreateRectRgn(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return regions::MakeRect(left, top, right, bottom);
}

HRGN CreateEllipticRgn(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return regions::MakeEllipse(left, top, right, bottom);
}

HRGN CreatePolygonRgn(const TPoint* points, int count) { return regions::MakePolygon(points, count); }

int CombineRgn(HRGN dest, HRGN a, HRGN b, CombineMode mode) { return regions::Combine(dest, a, b, mode); }

bool DeleteObject(HRGN region) { return regions::Free(region); }

bool SetWindowRgn(HWND window, HRGN region, bool) {
  if (window == nullptr || !regions::IsLive(region)) return false;
  QRegion shape = regions::ToQRegion(region);
  // Qt takes an empty mask as "no shape": the overlay would cover the screen.
  if (shape.isEmpty()) return false;
  regions::Free(window->Owned);
  window->Owned = region;
  // Every shape sent makes the server recompute and expose what lies below,
  // so a shape that did not change is not sent again.
  if (shape != window->Shape) {
    window->Widget.setMask(shape);
    window->Shape = std::move(shape);
  }
  return true;
}

}  // namespace platform

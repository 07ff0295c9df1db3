// The live window that takes a region as its X shape.
#include "platform/Regions.h"
#include "platform/live/LiveWindow.h"
#include "platform/qt/QtRegions.h"

namespace platform {

TWindow::~TWindow() { regions::Free(Owned); }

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

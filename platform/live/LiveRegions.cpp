// The live window that takes a region as its X shape.
#include <xcb/shape.h>

#include <vector>

#include "platform/Regions.h"
#include "platform/live/LiveWindow.h"
#include "platform/live/XDisplay.h"
#include "platform/qt/QtRegions.h"

namespace platform {
namespace {

// The shape goes through korvex's own connection, with the puts that paint
// it. Where clicks go is the input shape's job, and some X servers (Xwayland
// under mutter) take the whole window for it unless it is set too.
void SetShape(QWindow& window, const QRegion& shape) {
  xcb_connection_t* c = live::Connection();
  if (c == nullptr) return;
  std::vector<xcb_rectangle_t> rectangles;
  rectangles.reserve(static_cast<size_t>(shape.rectCount()));
  for (const QRect& r : shape) {
    rectangles.push_back({static_cast<int16_t>(r.x()), static_cast<int16_t>(r.y()), static_cast<uint16_t>(r.width()),
                          static_cast<uint16_t>(r.height())});
  }
  const auto id = static_cast<xcb_window_t>(window.winId());
  const auto count = static_cast<uint32_t>(rectangles.size());
  // A region's rectangles come in rows, top to bottom and left to right.
  for (const xcb_shape_kind_t kind : {XCB_SHAPE_SK_BOUNDING, XCB_SHAPE_SK_INPUT}) {
    xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_YX_BANDED, id, 0, 0, count, rectangles.data());
  }
}

}  // namespace

TWindow::~TWindow() { regions::Free(Owned); }

bool SetWindowRgn(HWND window, HRGN region, bool) {
  if (window == nullptr || !regions::IsLive(region)) return false;
  QRegion shape = regions::ToQRegion(region);
  // An empty shape would hide the overlay, which always shows something.
  if (shape.isEmpty()) return false;
  regions::Free(window->Owned);
  window->Owned = region;
  // Every shape sent makes the server recompute and expose what lies below,
  // so a shape that did not change is not sent again.
  if (shape != window->Shape) {
    SetShape(window->Window, shape);
    window->Shape = std::move(shape);
  }
  return true;
}

}  // namespace platform

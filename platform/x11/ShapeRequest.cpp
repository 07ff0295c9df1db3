/*
 * Copies a region's rectangles into one X request that replaces the window's old shape; without a
 * connection nothing is sent.
 */
#include "platform/x11/ShapeRequest.h"

#include <vector>

#include "platform/x11/XDisplay.h"

namespace platform::x11 {

void SendShape(xcb_window_t window, xcb_shape_kind_t kind, const QRegion& shape) {
  xcb_connection_t* c = Connection();
  if (c == nullptr) return;
  std::vector<xcb_rectangle_t> rectangles;
  rectangles.reserve(static_cast<size_t>(shape.rectCount()));
  for (const QRect& r : shape) {
    // X carries positions in signed 16 bits, so one past 32767 would wrap.
    rectangles.push_back({static_cast<int16_t>(r.x()), static_cast<int16_t>(r.y()), static_cast<uint16_t>(r.width()),
                          static_cast<uint16_t>(r.height())});
  }
  // Zero rectangles make the shape empty; they do not bring back the unshaped window.
  const auto count = static_cast<uint32_t>(rectangles.size());
  // A region's rectangles come in rows, top to bottom and left to right.
  xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_YX_BANDED, window, 0, 0, count, rectangles.data());
}

}  // namespace platform::x11

// Sets one of a window's shapes on the X server through korvex's own
// connection; the request waits for the connection's next flush.
#pragma once

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <QRegion>

namespace platform::x11 {

void SendShape(xcb_window_t window, xcb_shape_kind_t kind, const QRegion& shape);

}  // namespace platform::x11

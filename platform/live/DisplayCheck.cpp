/*
 * Finds out whether the X display can carry the overlay by opening a short-lived connection and
 * looking for the extensions it needs. The environment is checked first, then Qt's platform is
 * set, then the server is asked; the first problem found is returned as text.
 */
#include "platform/live/DisplayCheck.h"

#include <xcb/shape.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdlib>

namespace platform::live {
namespace {

bool Present(xcb_connection_t* c, xcb_extension_t* extension) {
  // The reply belongs to the connection's cache and must not be freed here.
  const xcb_query_extension_reply_t* reply = xcb_get_extension_data(c, extension);
  return reply != nullptr && reply->present != 0;
}

std::string CheckServer(const char* display) {
  // With a null name XCB reads DISPLAY itself; the parameter only serves the message.
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  std::string problem;
  if (xcb_connection_has_error(c) != 0) {
    problem = std::string("cannot open the X display \"") + display + "\"";
  } else if (!Present(c, &xcb_shape_id)) {
    // Without shapes the full-screen overlay would hide the whole desktop.
    problem = "the X server has no SHAPE extension";
  } else if (!Present(c, &xcb_xfixes_id)) {
    problem = "the X server has no XFIXES extension";
  }
  // XCB returns a connection object even on failure, so it is released on every path.
  xcb_disconnect(c);
  return problem;
}

}  // namespace

std::string PrepareX11Display() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    if (std::getenv("WAYLAND_DISPLAY") != nullptr) {
      return "this Wayland session offers no XWayland (DISPLAY is not set); korvex needs X11";
    }
    return "no X display (DISPLAY is not set)";
  }
  // The pointer and the window shape are X11's; under Wayland, XWayland's.
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  return CheckServer(display);
}

}  // namespace platform::live

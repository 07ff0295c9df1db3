#include "platform/x11/DisplayCheck.h"

#include <xcb/shape.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdlib>

#include "platform/x11/PixelFormat.h"
#include "platform/x11/Session.h"

namespace platform::x11 {
namespace {

bool Present(xcb_connection_t* c, xcb_extension_t* extension) {
  const xcb_query_extension_reply_t* reply = xcb_get_extension_data(c, extension);
  return reply != nullptr && reply->present != 0;
}

// Whether and how the program runs on this server.
TDisplayCheck CheckServer(xcb_connection_t* c, int screenNumber) {
  const TVerdict verdict = Decide(FindSession(c));
  TDisplayCheck check{verdict.Refusal, true, verdict.Route, verdict.ShapeSending};
  // KWin's overlay is no X window: the X server's abilities do not matter.
  if (check.Route == TRoute::KWin) return check;
  // Without shapes the full-screen overlay would hide the whole desktop.
  if (check.Problem.empty() && !Present(c, &xcb_shape_id)) check.Problem = "the X server has no SHAPE extension";
  if (check.Problem.empty() && !Present(c, &xcb_xfixes_id)) check.Problem = "the X server has no XFIXES extension";
  if (check.Problem.empty()) {
    auto screen = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screen.rem > 1; ++i) xcb_screen_next(&screen);
    TPixelFormat format;
    check.Problem = FindPixelFormat(xcb_get_setup(c), screen.data->root_visual, format);
  }
  return check;
}

TDisplayCheck CheckDisplay(const char* display) {
  int screenNumber = 0;
  xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
  TDisplayCheck check;
  if (xcb_connection_has_error(c) == 0) {
    check = CheckServer(c, screenNumber);
  } else {
    check.Problem = std::string("cannot open the X display \"") + display + "\"";
  }
  xcb_disconnect(c);
  return check;
}

}  // namespace

TDisplayCheck PrepareDisplay() {
  // The pointer and the window shape are X11's, and so is any message;
  // only on KWin are they Wayland's.
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  const char* display = std::getenv("DISPLAY");
  TDisplayCheck check;
  if (display == nullptr || *display == '\0') {
    const TVerdict verdict = Decide(FindSession(nullptr));
    check = {verdict.Refusal, false, verdict.Route, verdict.ShapeSending};
    if (check.Problem.empty() && check.Route != TRoute::KWin) check.Problem = "no X display (DISPLAY is not set)";
  } else {
    check = CheckDisplay(display);
  }
  if (check.Problem.empty() && check.Route == TRoute::KWin) setenv("QT_QPA_PLATFORM", "wayland", 1);
  return check;
}

}  // namespace platform::x11

#include "platform/x11/XDisplay.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace platform::x11 {

xcb_connection_t* QtConnection() {
  if (qGuiApp == nullptr) return nullptr;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_connection_t* Connection() {
  // Opened once Qt has its own, to the same $DISPLAY; it lasts until the
  // process ends.
  static bool opened = false;
  static xcb_connection_t* own = nullptr;
  if (!opened && QtConnection() != nullptr) {
    opened = true;
    own = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(own) != 0) {
      std::fprintf(stderr, "korvex: cannot open a second connection to the X server\n");
      xcb_disconnect(own);
      own = nullptr;
    }
  }
  return own;
}

void Flush() {
  xcb_connection_t* c = Connection();
  if (c == nullptr) return;
  xcb_flush(c);
  // Nothing asks the server for events here: what comes is an error of a
  // request sent without waiting for its answer.
  while (xcb_generic_event_t* event = xcb_poll_for_queued_event(c)) {
    if (event->response_type == 0) {
      const auto* error = reinterpret_cast<const xcb_generic_error_t*>(event);
      std::fprintf(stderr, "korvex: the X server refused a request: error %u, request %u.%u\n", error->error_code,
                   error->major_code, error->minor_code);
    }
    std::free(event);
  }
}

void Sync(xcb_connection_t* c) {
  if (c != nullptr) std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

int ScreenNumber() {
  // Qt opened $DISPLAY, so its screen number is ours.
  int screen = 0;
  char* host = nullptr;
  int display = 0;
  if (xcb_parse_display(nullptr, &host, &display, &screen) != 0) std::free(host);
  return screen;
}

xcb_window_t RootWindow() {
  static const xcb_window_t root = [] {
    xcb_connection_t* c = Connection();
    if (c == nullptr) return xcb_window_t{XCB_NONE};
    const int screen = ScreenNumber();
    auto it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screen && it.rem > 1; ++i) xcb_screen_next(&it);
    return it.data->root;
  }();
  return root;
}

}  // namespace platform::x11

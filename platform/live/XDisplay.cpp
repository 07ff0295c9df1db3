#include "platform/live/XDisplay.h"

#include <QGuiApplication>

#include <cstdlib>

namespace platform::live {

xcb_connection_t* Connection() {
  // Asking Qt for its native interface costs a cast by name; the connection
  // lasts as long as the application.
  static const QGuiApplication* asked = nullptr;
  static xcb_connection_t* connection = nullptr;
  if (qGuiApp != asked) {
    const auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    connection = x11 != nullptr ? x11->connection() : nullptr;
    asked = qGuiApp;
  }
  return connection;
}

void Flush() {
  if (xcb_connection_t* c = Connection()) xcb_flush(c);
}

xcb_window_t RootWindow() {
  static const xcb_window_t root = [] {
    xcb_connection_t* c = Connection();
    if (c == nullptr) return xcb_window_t{XCB_NONE};
    // Qt opened $DISPLAY, so its screen number names our root.
    int screen = 0;
    char* host = nullptr;
    int display = 0;
    if (xcb_parse_display(nullptr, &host, &display, &screen) != 0) std::free(host);
    auto it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screen && it.rem > 1; ++i) xcb_screen_next(&it);
    return it.data->root;
  }();
  return root;
}

}  // namespace platform::live

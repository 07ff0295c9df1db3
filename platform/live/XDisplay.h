// The X connection the live desktop talks through: Qt's own, so that the
// server drops our hidden cursor and pointer barriers with it when the
// process ends, however it ends.
#pragma once

#include <xcb/xcb.h>

namespace platform::live {

// Qt's connection to the X server; needs the QGuiApplication.
xcb_connection_t* Connection();
// The root window of the screen the program runs on.
xcb_window_t RootWindow();
// Sends the requests waiting in the connection's buffer.
void Flush();

}  // namespace platform::live

// The X connections of the X11 desktop. Qt's own carries the windows and
// everything Qt hears about them. Each tick's questions, shapes and pixels go
// through a connection of korvex's own: its answers wake only the thread
// that waits for them, while on Qt's every answer first wakes Qt's reader
// thread too. The server drops what either connection leaves behind, the
// hidden cursor and the pointer barriers, when the process ends, however it
// ends.
#pragma once

#include <xcb/xcb.h>

namespace platform::x11 {

// Qt's connection to the X server, for what Qt must hear about; needs the
// QGuiApplication.
xcb_connection_t* QtConnection();
// korvex's own connection to the X server Qt talks to, opened at the first
// call; null where Qt has none.
xcb_connection_t* Connection();
// The number of the screen the program runs on, and its root window.
int ScreenNumber();
xcb_window_t RootWindow();
// Sends the requests waiting in korvex's connection, and reports the errors
// the server has sent it.
void Flush();
// Waits until the server has carried out every request the connection has
// sent: the requests after it come after them, whatever other connections
// send meanwhile.
void Sync(xcb_connection_t* c);

}  // namespace platform::x11

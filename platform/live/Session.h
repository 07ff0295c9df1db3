// What kind of desktop session korvex was started in, found before Qt starts,
// and the one decision of which sessions it runs in.
#pragma once

#include <xcb/xcb.h>

#include <string>

namespace platform::live {

struct TSession {
  // A Wayland compositor owns the screen; any X display is its Xwayland.
  bool Wayland = false;
  // XDG_CURRENT_DESKTOP, as the session names itself ("GNOME", "KDE").
  std::string Desktop;
  // The program behind the Wayland or X socket ("mutter", "sway"), when found.
  std::string Compositor;
};

// Looks at the environment and, when a connection is given, at the X
// server's outputs and at who owns its socket.
TSession FindSession(xcb_connection_t* x);

// Why korvex does not run in the session, or an empty string. A desktop
// whose pointer korvex learns to take is let through here.
std::string Refusal(const TSession& session);

}  // namespace platform::live

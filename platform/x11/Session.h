// What kind of desktop session korvex was started in, found before Qt starts,
// and the one decision of which sessions it runs in.
#pragma once

#include <xcb/xcb.h>

#include <string>

#include "platform/x11/ShellExtension.h"

namespace platform::x11 {

struct TSession {
  // A Wayland compositor owns the screen; any X display is its Xwayland.
  bool Wayland = false;
  // XDG_CURRENT_DESKTOP, as the session names itself ("GNOME", "KDE").
  std::string Desktop;
  // The program behind the Wayland or X socket ("mutter", "sway"), when found.
  std::string Compositor;
  // The Version of korvex's GNOME Shell extension on the session bus, or 0,
  // and what the shell says of it; asked only in a Wayland session.
  unsigned ExtensionVersion = 0;
  TExtensionInfo Extension;
  // GNOME Shell's major version, or 0 when it is not known.
  unsigned ShellMajor = 0;
  // WAYLAND_DISPLAY leads to the compositor: a Wayland client of ours can
  // reach it.
  bool WaylandReachable = false;
  // This korvex can draw its overlay as a layer-shell surface: it was built
  // where the library for that was found.
  bool LayerShell = false;
};

// When the overlay's shape goes to the X server. The X server takes an
// input shape in at once, so under a compositor an input-only window of its
// own can take the clicks, whose shape no compositor redraws for. Mutter
// takes an Xwayland window's input shape in only with a frame of pixels that
// follows it; before 45 it also takes any other frame as covering the whole
// window: the overlay would then take the clicks meant for the shell and its
// Wayland windows.
enum class TShapeSending { WhenChanged, WithNextFrame, WithEveryFrame };

// How korvex reaches the desktop.
enum class TRoute {
  // All through the X server.
  XServer,
  // GNOME's Wayland session: the figures through Xwayland, the pointer
  // through korvex's GNOME Shell extension.
  GnomeShell,
  // KDE Plasma's Wayland session: the figures on a layer-shell surface, the
  // pointer read by a KWin script and moved through KWin's fake input.
  KWin,
};

struct TVerdict {
  // Why korvex does not run in the session, or an empty string.
  std::string Refusal;
  TRoute Route = TRoute::XServer;
  TShapeSending ShapeSending = TShapeSending::WhenChanged;
};

// Looks at the environment and, when a connection is given, at the X
// server's outputs and at who owns its socket; in a Wayland session, asks
// the session bus for the extension.
TSession FindSession(xcb_connection_t* x);

// Whether korvex runs in the session, and how it takes the pointer there.
TVerdict Decide(const TSession& session);

}  // namespace platform::x11

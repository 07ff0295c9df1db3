#include "platform/x11/Session.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/randr.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "platform/x11/ShellExtension.h"

namespace platform::x11 {
namespace {

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using Owned = std::unique_ptr<Reply, FreeReply>;

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Newer Xwayland (24.1) has an X extension of that name, and names its
// outputs as the compositor does ("Meta-0", "Virtual-0").
bool XwaylandExtension(xcb_connection_t* x) {
  constexpr std::string_view name = "XWAYLAND";
  Owned<xcb_query_extension_reply_t> reply(
      xcb_query_extension_reply(x, xcb_query_extension(x, name.size(), name.data()), nullptr));
  return reply && reply->present != 0;
}

// Older ones (22.1) lack it, and name their outputs XWAYLAND0, XWAYLAND1, ...
bool XwaylandOutputs(xcb_connection_t* x) {
  const xcb_query_extension_reply_t* randr = xcb_get_extension_data(x, &xcb_randr_id);
  if (randr == nullptr || randr->present == 0) return false;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  Owned<xcb_randr_get_screen_resources_current_reply_t> resources(
      xcb_randr_get_screen_resources_current_reply(x, xcb_randr_get_screen_resources_current(x, root), nullptr));
  if (!resources) return false;
  const xcb_randr_output_t* outputs = xcb_randr_get_screen_resources_current_outputs(resources.get());
  const int count = xcb_randr_get_screen_resources_current_outputs_length(resources.get());
  for (int i = 0; i < count; ++i) {
    Owned<xcb_randr_get_output_info_reply_t> info(xcb_randr_get_output_info_reply(
        x, xcb_randr_get_output_info(x, outputs[i], resources->config_timestamp), nullptr));
    if (!info) continue;
    const std::string_view name(reinterpret_cast<const char*>(xcb_randr_get_output_info_name(info.get())),
                                static_cast<size_t>(xcb_randr_get_output_info_name_length(info.get())));
    if (name.starts_with("XWAYLAND")) return true;
  }
  return false;
}

std::string ProcFile(pid_t pid, const char* file) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
  std::string text;
  std::getline(in, text);
  return text;
}

pid_t ParentOf(pid_t pid) {
  // The name in /proc/PID/stat may hold spaces: the parent follows its ')'.
  const std::string stat = ProcFile(pid, "stat");
  const size_t end = stat.rfind(')');
  if (end == std::string::npos) return 0;
  char state = 0;
  int parent = 0;
  return std::sscanf(stat.c_str() + end + 1, " %c %d", &state, &parent) == 2 ? parent : 0;
}

// The process at the other end of a local socket: the one that listens on
// it, which for Xwayland's sockets is the compositor that made them.
pid_t PeerOf(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return 0;
  return peer.pid;
}

pid_t WaylandSocketOwner() {
  const std::string display = Environment("WAYLAND_DISPLAY");
  if (display.empty()) return 0;
  const std::string path = display.front() == '/' ? display : Environment("XDG_RUNTIME_DIR") + "/" + display;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return 0;
  std::memcpy(address.sun_path, path.c_str(), path.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  const pid_t owner = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 ? PeerOf(fd) : 0;
  close(fd);
  return owner;
}

// The compositor, named by the program that owns the Wayland socket, or else
// Xwayland's X socket. An Xwayland that listens itself was started by the
// compositor.
std::string CompositorName(xcb_connection_t* x, bool xwayland, bool& waylandReachable) {
  pid_t owner = WaylandSocketOwner();
  waylandReachable = owner != 0;
  if (owner == 0 && xwayland) owner = PeerOf(xcb_get_file_descriptor(x));
  if (owner == 0) return "";
  std::string name = ProcFile(owner, "comm");
  if (name == "Xwayland") {
    const pid_t parent = ParentOf(owner);
    name = parent > 1 ? ProcFile(parent, "comm") : "";
  }
  return name;
}

// What keeps the extension from taking the pointer, and what to do.
std::string ExtensionTrouble(const TSession& session) {
  const std::string enable = "turn it on with \"gnome-extensions enable " + std::string(kExtensionUuid) + "\"";
  const std::string newer = "install the one that came with this korvex";
  const std::string login = "log in again, since GNOME loads a newly installed extension only at the next login";
  if (session.ExtensionVersion != 0) {
    return "which answers with version " + std::to_string(session.ExtensionVersion) + " where this korvex needs " +
           std::to_string(kExtensionVersion) + ": " + newer + " and " + login;
  }
  switch (session.Extension.State) {
    case TExtensionState::Missing:
      return "which this GNOME Shell has not loaded: install it (korvex's package does), " + login + ", then " + enable;
    case TExtensionState::Off:
      return "which is installed but off: " + enable;
    case TExtensionState::OutOfDate:
      return "which is out of date for this version of GNOME Shell: " + newer + " and " + login;
    case TExtensionState::Failed:
      return "which failed to load (" +
             (session.Extension.Error.empty() ? "no reason given" : session.Extension.Error) + "): " + newer + " and " +
             login;
    case TExtensionState::Active:
    case TExtensionState::Unknown:
      break;
  }
  return "which does not answer: " + enable + " and " + login;
}

}  // namespace

TSession FindSession(xcb_connection_t* x) {
  TSession session;
  session.Desktop = Environment("XDG_CURRENT_DESKTOP");
#ifdef KORVEX_LAYER_SHELL
  session.LayerShell = true;
#endif
  const bool xwayland = x != nullptr && (XwaylandExtension(x) || XwaylandOutputs(x));
  session.Wayland = xwayland || !Environment("WAYLAND_DISPLAY").empty() || Environment("XDG_SESSION_TYPE") == "wayland";
  if (session.Wayland) {
    session.Compositor = CompositorName(x, xwayland, session.WaylandReachable);
    const TExtensionAnswer extension = AskShellExtension();
    session.ExtensionVersion = extension.Version;
    session.Extension = extension.Info;
    session.ShellMajor = extension.ShellMajor;
  }
  return session;
}

TVerdict Decide(const TSession& session) {
  if (!session.Wayland) return {};
  // On GNOME the extension, inside the compositor, moves, confines and hides
  // the real pointer for us; the figures are still drawn through Xwayland.
  if (session.ExtensionVersion == kExtensionVersion) {
    constexpr unsigned kFirstShellKeepingShapes = 45;
    const bool keeps = session.ShellMajor >= kFirstShellKeepingShapes;
    return {"", TRoute::GnomeShell, keeps ? TShapeSending::WithNextFrame : TShapeSending::WithEveryFrame};
  }
  // On KWin a script of ours reads the pointer and KWin's fake input moves
  // it; the figures are a Wayland surface of their own, which KWin keeps
  // above every window and lets clicks through around.
  const bool kwin = session.Compositor == "kwin_wayland";
  if (kwin && session.LayerShell && session.WaylandReachable) return {"", TRoute::KWin};
  // Elsewhere, through Xwayland, warps and barriers move only Xwayland's own
  // idea of the pointer, and the compositors route clicks and shapes each
  // their own way: the overlay could lock the user out of the desktop.
  std::string who;
  if (!session.Desktop.empty()) who += session.Desktop;
  if (!session.Compositor.empty()) who += (who.empty() ? "" : ", ") + session.Compositor;
  const std::string wayland = "this is a Wayland session" + (who.empty() ? "" : " (" + who + ")");
  const bool gnome = session.Desktop.find("GNOME") != std::string::npos || session.Compositor == "gnome-shell";
  if (kwin && session.LayerShell) {
    return {wayland +
            ", where korvex needs to reach KWin itself, and WAYLAND_DISPLAY does not lead to it: start"
            " korvex from a program of the session, such as its menu or its terminal"};
  }
  if (!gnome) {
    return {wayland +
            ", where korvex cannot take the pointer; log in with an X11 session such as"
            " \"GNOME on Xorg\" or \"Plasma (X11)\" and start it there"};
  }
  return {wayland + ", where korvex takes the pointer only through its GNOME Shell extension " + kExtensionUuid + ", " +
          ExtensionTrouble(session) + "; or log in with an X11 session such as \"GNOME on Xorg\""};
}

}  // namespace platform::x11

// Where the pointer commit goes: the X server itself, or the compositor
// through korvex's GNOME Shell extension on a Wayland session. Points and
// boxes are on the desktop, in root coordinates; a box's right and bottom
// edges lie just outside it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Geometry.h"
#include "platform/x11/ScreenGeometry.h"

namespace platform::x11 {

class TPointerLink {
 public:
  virtual ~TPointerLink() = default;

  // A commit calls these in this order, each only when something changed:
  // Hide, Confine (the new box), MoveTo, Release (no box any more), Show,
  // and then Finish. Requests to the X server go out with the connection's
  // next flush.
  virtual void Hide() = 0;
  virtual void Confine(const TRect& box) = 0;
  virtual void MoveTo(TPoint point) = 0;
  virtual void Release() = 0;
  virtual void Show() = 0;
  virtual void Finish() = 0;

  // Asks where the pointer is now, without waiting: the next Position takes
  // this answer, so that the question shares its wait with others.
  virtual void AskPosition() = 0;
  // Where the pointer is, without waiting on anything slower than the X server.
  virtual bool Position(TPoint& point) = 0;

  // The root pixels each way that one of the desktop's logical pixels
  // takes: more than 1 where the desktop scales and lets the X screen have
  // every pixel of the monitor.
  virtual int32_t DesktopScale() const { return 1; }
  // Every monitor, the primary first, in the link's coordinates: those of
  // the root window, at least on the primary monitor.
  virtual TMonitors Monitors() const { return ServerMonitors(); }
};

// Opens the link the pointer goes through: the X server, or on a GNOME
// Wayland session korvex's GNOME Shell extension. Needs the
// QGuiApplication. Returns null and says why in problem when it cannot.
std::unique_ptr<TPointerLink> OpenPointerLink(bool throughShell, std::string& problem);

}  // namespace platform::x11

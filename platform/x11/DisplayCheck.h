// Whether a display the program can run on is there, asked before Qt
// starts: without one Qt aborts with a core dump instead of saying why. It is
// an X11 display, or on KDE Plasma's Wayland session KWin itself.
#pragma once

#include <string>

#include "platform/x11/Session.h"

namespace platform::x11 {

struct TDisplayCheck {
  // Why the program cannot run, or an empty string.
  std::string Problem;
  // Whether the X display answered, so that Qt can show the problem on it.
  bool DisplayOpens = false;
  TRoute Route = TRoute::XServer;
  TShapeSending ShapeSending = TShapeSending::WhenChanged;
};

// Points Qt at X11, or at Wayland for KWin's layer-shell overlay; checks the
// display and the kind of session.
TDisplayCheck PrepareDisplay();

}  // namespace platform::x11

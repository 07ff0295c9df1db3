// The overlay: a window over the whole screen, always on top and never
// focused, of which only the figures show and take clicks. Its timer runs
// one frame tick every 50 ms, and ends the program when Esc has been held
// long enough.
#pragma once

#include <QObject>
#include <QTimer>
#include <memory>

#include "platform/x11/X11Presenter.h"
#include "scene/Scene.h"
#include "shell/EscapeHold.h"

class TOverlay final : public QObject {
 public:
  // Shows the overlay. The pointer goes through the link, which must
  // outlive the overlay.
  TOverlay(platform::x11::TPointerLink& pointer, platform::x11::TShapeSending shapeSending);

 private:
  void Tick();

  QTimer tickTimer_;
  scene::Scene scene_;
  platform::x11::TX11Presenter presenter_;
  TEscapeHold escapeHold_;
};

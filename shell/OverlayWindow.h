// The overlay: a borderless window over the whole screen, always on top and
// never focused, whose visible and clickable part is the frame's shape. Its
// timer runs one frame tick every 50 ms, and ends the program when Esc has
// been held long enough.
#pragma once

#include <QTimer>
#include <QWindow>
#include <memory>

#include "platform/x11/KeepOnTop.h"
#include "platform/x11/X11Presenter.h"
#include "scene/Scene.h"
#include "shell/EscapeHold.h"

class TOverlayWindow final : public QWindow {
 public:
  // The pointer goes through the link, which must outlive the window.
  TOverlayWindow(platform::x11::TPointerLink& pointer, platform::x11::TShapeSending shapeSending);

 private:
  void Tick();

  QTimer tickTimer_;
  scene::Scene scene_;
  std::unique_ptr<platform::x11::TX11Presenter> presenter_;
  std::unique_ptr<platform::x11::TKeepOnTop> keepOnTop_;
  TEscapeHold escapeHold_;
};

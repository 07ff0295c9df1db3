// The overlay: a window over the whole screen, always on top and never
// focused, of which only the figures show and take clicks. Its timer runs
// one frame tick every 50 ms, and ends the program when Esc has been held
// long enough.
#pragma once

#include <QObject>
#include <QTimer>
#include <memory>

#include "platform/Presenter.h"
#include "scene/Scene.h"
#include "shell/EscapeHold.h"

class TOverlay final : public QObject {
 public:
  // Shows the overlay through the presenter.
  explicit TOverlay(std::unique_ptr<platform::TPresenter> presenter);

 private:
  void Tick();

  QTimer tickTimer_;
  scene::Scene scene_;
  std::unique_ptr<platform::TPresenter> presenter_;
  TEscapeHold escapeHold_;
};

#include "shell/Overlay.h"

#include <QCoreApplication>

#include "platform/EscapeKey.h"
#include "shell/Timing.h"

TOverlay::TOverlay(std::unique_ptr<platform::TPresenter> presenter) : presenter_(std::move(presenter)) {
  connect(&tickTimer_, &QTimer::timeout, this, [this] { Tick(); });
  presenter_->Start(scene_.Start(presenter_->ReadInput()));
  tickTimer_.start(kTickMs);
}

void TOverlay::Tick() {
  // The tick's two questions to the server go out together: reading Esc
  // waits for both answers at once.
  presenter_->Ask();
  // The same way out as a signal: the window's end frees the pointer.
  if (escapeHold_.Update(platform::EscapeDown(), TEscapeHold::Clock::now())) return QCoreApplication::quit();
  presenter_->Present(scene_.Tick(presenter_->ReadInput()));
}

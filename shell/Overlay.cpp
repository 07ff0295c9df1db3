#include "shell/Overlay.h"

#include <QCoreApplication>

#include "platform/EscapeKey.h"
#include "shell/Timing.h"

namespace {

const QColor kWindowColor(platform::kWindowColor.R, platform::kWindowColor.G, platform::kWindowColor.B);

}  // namespace

TOverlay::TOverlay(platform::x11::TPointerLink& pointer, platform::x11::TShapeSending shapeSending)
    : presenter_(kWindowColor, pointer, shapeSending) {
  connect(&tickTimer_, &QTimer::timeout, this, [this] { Tick(); });
  presenter_.Start(scene_.Start(presenter_.ReadInput()));
  tickTimer_.start(kTickMs);
}

void TOverlay::Tick() {
  // The tick's two questions to the server go out together: reading Esc
  // waits for both answers at once.
  presenter_.Ask();
  // The same way out as a signal: the window's end frees the pointer.
  if (escapeHold_.Update(platform::EscapeDown(), TEscapeHold::Clock::now())) return QCoreApplication::quit();
  presenter_.Present(scene_.Tick(presenter_.ReadInput()));
}

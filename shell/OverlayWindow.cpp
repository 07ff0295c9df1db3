#include "shell/OverlayWindow.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QCursor>
#include <QVariant>

#include "platform/EscapeKey.h"
#include "platform/live/ClicksOnly.h"
#include "platform/live/LiveScreen.h"
#include "shell/Timing.h"

namespace {

const QColor kWindowColor(platform::kWindowColor.R, platform::kWindowColor.G, platform::kWindowColor.B);

// The overlay bypasses the window manager: it is never given the focus,
// never framed or listed, and KeepOnTop keeps it above the other windows.
constexpr Qt::WindowFlags kOverlayFlags = Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                          Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint;

}  // namespace

TOverlayWindow::TOverlayWindow() {
  setFlags(kOverlayFlags);
  // Shown, it takes no focus from the window that has it.
  setProperty("_q_showWithoutActivating", true);
  setCursor(Qt::CrossCursor);
  connect(&tickTimer_, &QTimer::timeout, this, [this] { Tick(); });

  const platform::TPoint origin = platform::live::ScreenOrigin();
  setGeometry(origin.X, origin.Y, platform::live::ScreenWidth(), platform::live::ScreenHeight());
  // The native window must exist before it takes its first shape. Taking
  // clicks only waits for answers on Qt's connection, so the server has made
  // the window by the time korvex's own connection names it.
  create();
  platform::live::TakeClicksOnly(static_cast<xcb_window_t>(winId()));
  presenter_ = std::make_unique<platform::live::TX11Presenter>(*this, kWindowColor);
  keepOnTop_ = std::make_unique<platform::live::TKeepOnTop>(*this);
  // Qt maps the window once it is shown: its seed shape must be in place by
  // then, or it would show over the whole screen.
  presenter_->Start(scene_.Start(presenter_->ReadInput()));
  tickTimer_.start(kTickMs);
}

void TOverlayWindow::Tick() {
  // The tick's two questions to the server go out together: reading Esc
  // waits for both answers at once.
  presenter_->Ask();
  // The same way out as a signal: the program entry frees the pointer.
  if (escapeHold_.Update(platform::EscapeDown(), TEscapeHold::Clock::now())) return QCoreApplication::quit();
  presenter_->Present(scene_.Tick(presenter_->ReadInput()));
}

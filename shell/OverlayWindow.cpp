#include "shell/OverlayWindow.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QCursor>
#include <QVariant>

#include "platform/EscapeKey.h"
#include "platform/x11/ClicksOnly.h"
#include "platform/x11/ScreenGeometry.h"
#include "shell/Timing.h"

namespace {

const QColor kWindowColor(platform::kWindowColor.R, platform::kWindowColor.G, platform::kWindowColor.B);

// The overlay bypasses the window manager: it is never given the focus,
// never framed or listed, and KeepOnTop keeps it above the other windows.
constexpr Qt::WindowFlags kOverlayFlags = Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                          Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint;

}  // namespace

TOverlayWindow::TOverlayWindow(platform::x11::TPointerLink& pointer, platform::x11::TShapeSending shapeSending) {
  setFlags(kOverlayFlags);
  // Shown, it takes no focus from the window that has it.
  setProperty("_q_showWithoutActivating", true);
  setCursor(Qt::CrossCursor);
  connect(&tickTimer_, &QTimer::timeout, this, [this] { Tick(); });

  const platform::TPoint origin = platform::x11::ScreenOrigin();
  setGeometry(origin.X, origin.Y, platform::x11::ScreenWidth(), platform::x11::ScreenHeight());
  // The native window must exist before it takes its first shape. Taking
  // clicks only waits for answers on Qt's connection, so the server has made
  // the window by the time korvex's own connection names it.
  create();
  platform::x11::TakeClicksOnly(static_cast<xcb_window_t>(winId()));
  presenter_ = std::make_unique<platform::x11::TX11Presenter>(*this, kWindowColor, pointer, shapeSending);
  keepOnTop_ = std::make_unique<platform::x11::TKeepOnTop>(*this);
  // Qt maps the window once it is shown: its seed shape must be in place by
  // then, or it would show over the whole screen.
  presenter_->Start(scene_.Start(presenter_->ReadInput()));
  tickTimer_.start(kTickMs);
}

void TOverlayWindow::Tick() {
  // The tick's two questions to the server go out together: reading Esc
  // waits for both answers at once.
  presenter_->Ask();
  // The same way out as a signal: the window's end frees the pointer.
  if (escapeHold_.Update(platform::EscapeDown(), TEscapeHold::Clock::now())) return QCoreApplication::quit();
  presenter_->Present(scene_.Tick(presenter_->ReadInput()));
}

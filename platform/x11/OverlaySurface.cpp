#include "platform/x11/OverlaySurface.h"

#include <QCursor>
#include <QSurfaceFormat>
#include <QVariant>

#include "platform/x11/ClicksOnly.h"
#include "platform/x11/ScreenGeometry.h"

namespace platform::x11 {
namespace {

// The overlay bypasses the window manager: it is never given the focus,
// never framed or listed, and KeepOnTop keeps it above the other windows.
constexpr Qt::WindowFlags kOverlayFlags = Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                          Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint;

}  // namespace

TOverlaySurface::TOverlaySurface(TWindowModel model) {
  setFlags(kOverlayFlags);
  // Shown, it takes no focus from the window that has it.
  setProperty("_q_showWithoutActivating", true);
  setCursor(Qt::CrossCursor);
  if (model == TWindowModel::Translucent) {
    // Qt then gives the window a visual with alpha.
    QSurfaceFormat withAlpha = format();
    withAlpha.setAlphaBufferSize(8);
    setFormat(withAlpha);
  }
  const TPoint origin = ScreenOrigin();
  setGeometry(origin.X, origin.Y, ScreenWidth(), ScreenHeight());
  // Taking clicks only waits for answers on Qt's connection, so the server
  // has made the window by the time korvex's own connection names it.
  create();
  TakeClicksOnly(Id());
  keepOnTop_ = std::make_unique<TKeepOnTop>(*this);
}

}  // namespace platform::x11

#include "platform/x11/ScreenGeometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace platform::x11 {

int32_t ScreenWidth() { return QGuiApplication::primaryScreen()->geometry().width(); }

int32_t ScreenHeight() { return QGuiApplication::primaryScreen()->geometry().height(); }

TPoint ScreenOrigin() {
  const QPoint origin = QGuiApplication::primaryScreen()->geometry().topLeft();
  return {origin.x(), origin.y()};
}

TMonitors::TMonitors() {
  // Qt always has a primary screen, a stand-in one when the server has none.
  for (const QScreen* screen : QGuiApplication::primaryScreen()->virtualSiblings()) {
    if (count_ == static_cast<int>(rects_.size())) break;
    const QRect g = screen->geometry();
    rects_[count_++] = {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
  }
  if (count_ == 0) {
    const QRect g = QGuiApplication::primaryScreen()->geometry();
    rects_[count_++] = {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
  }
}

TRect TMonitors::Bounds() const {
  TRect all = rects_[0];
  for (const TRect& r : All()) {
    all = {std::min(all.Left, r.Left), std::min(all.Top, r.Top), std::max(all.Right, r.Right),
           std::max(all.Bottom, r.Bottom)};
  }
  return all;
}

}  // namespace platform::x11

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

void TMonitors::Add(const TRect& monitor) {
  if (count_ < static_cast<int>(rects_.size())) rects_[count_++] = monitor;
}

TRect TMonitors::Bounds() const {
  if (count_ == 0) return {};
  TRect all = rects_[0];
  for (const TRect& r : All()) {
    all = {std::min(all.Left, r.Left), std::min(all.Top, r.Top), std::max(all.Right, r.Right),
           std::max(all.Bottom, r.Bottom)};
  }
  return all;
}

TMonitors ServerMonitors() {
  // Qt always has a primary screen, a stand-in one when the server has none.
  const QScreen* primary = QGuiApplication::primaryScreen();
  const auto rect = [](const QRect& g) { return TRect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()}; };
  TMonitors monitors;
  monitors.Add(rect(primary->geometry()));
  for (const QScreen* screen : primary->virtualSiblings()) {
    if (screen != primary) monitors.Add(rect(screen->geometry()));
  }
  return monitors;
}

}  // namespace platform::x11

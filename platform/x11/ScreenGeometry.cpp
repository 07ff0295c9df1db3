/*
 * Answers from Qt's primary screen at each call, so a QGuiApplication with a screen must exist
 * first.
 */
#include "platform/x11/ScreenGeometry.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform::x11 {

int32_t ScreenWidth() { return QGuiApplication::primaryScreen()->geometry().width(); }

int32_t ScreenHeight() { return QGuiApplication::primaryScreen()->geometry().height(); }

TPoint ScreenOrigin() {
  const QPoint origin = QGuiApplication::primaryScreen()->geometry().topLeft();
  return {origin.x(), origin.y()};
}

TRect DesktopBounds() {
  const QRect all = QGuiApplication::primaryScreen()->virtualGeometry();
  // The far edges are exclusive: left 0 and width 1920 give 1920, where QRect::right() would give
  // 1919.
  return {all.left(), all.top(), all.left() + all.width(), all.top() + all.height()};
}

}  // namespace platform::x11

/*
 * Reports the primary screen's size in Qt's device-independent pixels; both calls need a running
 * QGuiApplication.
 */
#include <QGuiApplication>
#include <QScreen>

#include "platform/Platform.h"

namespace platform {

int32_t ScreenWidth() { return QGuiApplication::primaryScreen()->geometry().width(); }

int32_t ScreenHeight() { return QGuiApplication::primaryScreen()->geometry().height(); }

}  // namespace platform

// The overlay window as the seam sees it: a Qt widget whose visible and
// clickable area is the last region handed to it.
#pragma once

#include <QRegion>
#include <QWidget>

#include "platform/Platform.h"

struct platform::TWindow {
  explicit TWindow(QWidget& widget) : Widget(widget) {}
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;
  ~TWindow();

  QWidget& Widget;
  // The handle the window owns, freed when the next one arrives.
  HRGN Owned = nullptr;
  // The shape the X server holds now.
  QRegion Shape;
};

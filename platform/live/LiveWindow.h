// The overlay window as the seam sees it: a Qt window whose visible and
// clickable area is the last region handed to it.
#pragma once

#include <QRegion>
#include <QWindow>

#include "platform/Platform.h"

struct platform::TWindow {
  explicit TWindow(QWindow& window) : Window(window) {}
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;
  ~TWindow();

  QWindow& Window;
  // The handle the window owns, freed when the next one arrives.
  HRGN Owned = nullptr;
  // The shape the X server holds now.
  QRegion Shape;
};

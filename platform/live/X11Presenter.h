// Presents the scene on the X server (Xwayland on a GNOME Wayland session):
// the tick's input read from it, and each frame carried out on the overlay
// window as its shape and pixels, on the pointer through its link, and as
// sound.
#pragma once

#include <QColor>
#include <QRegion>
#include <QWindow>

#include "platform/Frame.h"
#include "platform/live/ScreenPainter.h"

namespace platform::live {

class TX11Presenter {
 public:
  // The window must exist on the server; its shape is then the seed square
  // until the first frame.
  TX11Presenter(QWindow& window, const QColor& background);

  // Asks the tick's question of the server without waiting for the answer,
  // so that it shares its wait with the caller's own questions.
  void Ask();
  TTickInput ReadInput();
  // The overlay's creation: the pointer as the scene's first frame wants it,
  // the window still showing only the seed square. Waits until the server
  // has it all, so that the window is never mapped without its shape.
  void Start(const TFrame& first);
  // Shape, sound, pointer and pixels, reaching the server in one write.
  void Present(const TFrame& frame);

 private:
  void SetShape(QRegion shape);

  QWindow& window_;
  // The shape the server holds, and the part of the window a repaint
  // covers: the shape rounded out to tiles.
  QRegion shape_;
  QRegion area_;
  TScreenPainter painter_;
};

}  // namespace platform::live

// Paints the overlay straight onto its X window. Qt's own way keeps a
// screen-sized image behind the window; here the image is only address
// space, and only the rows the figures cover take memory. Where the server
// can, the image is shared with it (MIT-SHM), so no pixel is copied.
#pragma once

#include <xcb/xcb.h>

#include <QColor>
#include <QImage>
#include <QPicture>
#include <QRegion>
#include <QWindow>
#include <vector>

#include "platform/live/PixelFormat.h"
#include "shell/PaintedBands.h"

// Paints the area of the screen image: the background, then the frame over
// it, clipped to the area as Qt clips a paint event.
void PaintScreenArea(QImage& screen, const QRegion& area, const QColor& background, const QPicture& frame);

class TScreenPainter {
 public:
  explicit TScreenPainter(QWindow& window);
  ~TScreenPainter();
  TScreenPainter(const TScreenPainter&) = delete;
  TScreenPainter& operator=(const TScreenPainter&) = delete;

  // Paints the area and puts its pixels on the window: a new frame.
  void Paint(const QRegion& area, const QColor& background, const QPicture& frame);
  // Puts the area of the same frame again, as after an expose: what the
  // image already holds of it is only put, the rest is painted first.
  void Expose(const QRegion& area, const QColor& background, const QPicture& frame);

 private:
  // Maps the image in memory shared with the server; false where it cannot.
  bool ShareImage(size_t bytes);
  // Puts the area's pixels, each rectangle in requests the server takes.
  void PutArea(const QRegion& area);
  void Put(const QRect& rect);
  // Waits until the server has read the shared image's last puts.
  void WaitForServer();
  // Gives back the memory of the bands of rows unpainted longest, past what
  // the image may keep.
  void ReleaseBands();

  xcb_connection_t* Connection;
  xcb_window_t Window;
  xcb_gcontext_t Context = XCB_NONE;
  platform::live::TPixelFormat Format;
  // The most pixels one PutImage request may carry.
  int64_t MaxPixels = 0;
  void* Memory = nullptr;
  size_t MemoryBytes = 0;
  // The server's name for the shared image, or 0.
  uint32_t Segment = 0;
  // The reply that tells the server has read the shared image's last puts;
  // sequence 0 when none is awaited.
  xcb_get_input_focus_cookie_t PutsDone{0};
  QImage Screen;
  // The part of the image that holds the frame being shown.
  QRegion Painted;
  TPaintedBands Bands{0, 0};
  // One rectangle's pixels, row after row, as PutImage wants them.
  std::vector<uint32_t> Packed;
};

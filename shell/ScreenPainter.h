// Paints the overlay straight onto its X window. Qt's own way keeps a
// screen-sized image behind the window; here the image is only address
// space, and only the rows the figures cover take memory.
#pragma once

#include <xcb/xcb.h>

#include <QColor>
#include <QImage>
#include <QPicture>
#include <QRegion>
#include <QWidget>
#include <vector>

// Paints the area of the screen image: the background, then the frame over
// it, clipped to the area as Qt clips a paint event.
void PaintFrame(QImage& screen, const QRegion& area, const QColor& background, const QPicture& frame);

class TScreenPainter {
 public:
  explicit TScreenPainter(QWidget& window);
  ~TScreenPainter();
  TScreenPainter(const TScreenPainter&) = delete;
  TScreenPainter& operator=(const TScreenPainter&) = delete;

  // Paints the area and puts its pixels on the window.
  void Paint(const QRegion& area, const QColor& background, const QPicture& frame);

 private:
  void Put(const QRect& rect);
  // Gives back the memory of the bands of rows the area has not touched for
  // a while.
  void ReleaseBands(const QRegion& area);

  xcb_connection_t* Connection;
  xcb_window_t Window;
  xcb_gcontext_t Context = XCB_NONE;
  uint8_t Depth = 0;
  // The most pixels one PutImage request may carry.
  int64_t MaxPixels = 0;
  void* Memory = nullptr;
  size_t MemoryBytes = 0;
  QImage Screen;
  // For each band of rows, the repaints since one touched it.
  std::vector<int> IdleFor;
  // One rectangle's pixels, row after row, as PutImage wants them.
  std::vector<uint32_t> Packed;
};

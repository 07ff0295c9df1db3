// Paints the overlay straight onto its X window, opaque or with alpha. Qt's
// own way keeps a screen-sized image behind the window; here each rectangle
// of the paint area is painted into a small image of its own, and the
// images lie one after another in one block of memory, so memory follows
// the figures, not the screen. Where the server can, the block is shared
// with it (MIT-SHM), so no pixel is copied. The window needs no exposes:
// what the server uncovers or adds to the shape it fills with the window's
// background itself (clear, where it has alpha), and a frame paints the
// figures there.
#pragma once

#include <xcb/xcb.h>

#include <QColor>
#include <QImage>
#include <QRegion>
#include <QWindow>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Frame.h"
#include "platform/qt/FigureCache.h"
#include "platform/x11/PixelFormat.h"

namespace platform::x11 {

// Paints the rectangle of the screen into an image of its size: the
// background, then the frame over it, the pixels those of the frame painted
// on an image of the whole screen. Given a shape, only the shape is
// painted, and the rest of the image is left clear.
void PaintScreenRect(QImage& image, const QRect& rect, const QRect& screen, const QColor& background,
                     const TFrame& frame, TFigureCache& figures, const QRegion* shape = nullptr);

class TScreenPainter {
 public:
  TScreenPainter(QWindow& window, const QColor& background);
  ~TScreenPainter();
  TScreenPainter(const TScreenPainter&) = delete;
  TScreenPainter& operator=(const TScreenPainter&) = delete;

  // Paints the area and sends its pixels to the window: a new frame. A
  // window with alpha shows only its shape; a shaped one the server clips.
  // The PutImage requests wait in the X connection for the caller's flush,
  // which sends them with the rest of the tick's requests.
  void Paint(const QRegion& area, const TFrame& frame, const QRegion& shape);

 private:
  // One painted rectangle and where its image lies in the memory.
  struct TPiece {
    QRect Rect;
    size_t Offset;
  };

  // Maps the memory shared with the server; false where it cannot.
  bool ShareMemory(size_t bytes);
  // Paints each rectangle of the area into an image of its own, laid out
  // from the start of the memory; returns the bytes they take.
  size_t PaintPieces(const QRegion& area, const TFrame& frame, const QRegion& shape);
  // Sends the piece's pixels, in requests the server takes.
  void Put(const TPiece& piece);
  // Waits until the server has read the shared memory's last PutImage.
  void WaitForServer();
  // Gives back the pages past those this frame uses, once they are many.
  void ReleaseUnused(size_t used);

  xcb_connection_t* Connection;
  xcb_window_t Window;
  xcb_gcontext_t Context = XCB_NONE;
  QColor Background;
  TPixelFormat Format;
  // The window has alpha: what lies outside the shape is painted clear.
  bool Translucent = false;
  QRect Screen;
  // The most pixels one PutImage request may carry.
  int64_t MaxPixels = 0;
  uchar* Memory = nullptr;
  size_t MemoryBytes = 0;
  // The bytes from the start of the memory that frames have touched since
  // they were last given back.
  size_t TouchedBytes = 0;
  // The server's name for the shared memory, or 0.
  uint32_t Segment = 0;
  // The number of the last request that reads the shared memory, until the
  // server is known to have carried it out.
  std::optional<uint32_t> LastPut;
  TFigureCache Figures;
  // One part's pixels, row after row, as PutImage wants them.
  std::vector<uint32_t> Packed;
};

}  // namespace platform::x11

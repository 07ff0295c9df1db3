// Paints the overlay straight onto its X window. Qt's own way keeps a
// screen-sized image behind the window; here the image is only address
// space, and only the rows the figures cover take memory. Where the server
// can, the image is shared with it (MIT-SHM), so no pixel is copied.
#pragma once

#include <xcb/xcb.h>

#include <QColor>
#include <QImage>
#include <QRegion>
#include <QWindow>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/RecordedFrame.h"
#include "platform/live/PixelFormat.h"
#include "shell/PaintedBands.h"

// Paints the area of the screen image: the background, then the frame over
// it, clipped to the area as Qt clips a paint event.
void PaintScreenArea(QImage& screen, const QRegion& area, const QColor& background, const platform::TRecordedFrame& frame);

// Whether the request numbered earlier reached the server before the one
// numbered later. Numbers count on past 2^32 and wrap; two compared are
// never that far apart.
bool SentBefore(uint32_t earlier, uint32_t later);

class TScreenPainter {
 public:
  explicit TScreenPainter(QWindow& window);
  ~TScreenPainter();
  TScreenPainter(const TScreenPainter&) = delete;
  TScreenPainter& operator=(const TScreenPainter&) = delete;

  // Paints the area and puts its pixels on the window: a new frame. The
  // puts wait in the X connection for the caller's flush, which sends them
  // with the rest of the tick's requests.
  void Paint(const QRegion& area, const QColor& background, const platform::TRecordedFrame& frame);
  // Puts the area of the same frame again, as after an expose, and sends
  // the puts: what the image already holds of it is only put, the rest is
  // painted first.
  void Expose(const QRegion& area, const QColor& background, const platform::TRecordedFrame& frame);
  // Whether the pixels an expose asks for are on the window already. The
  // server numbers an event with the last request of ours it had carried
  // out; one sent before the puts of the frame shown now asks for nothing
  // those puts, which cover all of the window that shows, did not put.
  bool PutSince(uint32_t exposeSequence) const;

 private:
  // Maps the image in memory shared with the server; false where it cannot.
  bool ShareImage(size_t bytes);
  // Paints what the image lacks of the area, and puts all of it; returns
  // the number of the first put request, if any.
  std::optional<uint32_t> PaintAndPut(const QRegion& area, const QColor& background, const platform::TRecordedFrame& frame);
  // Puts the area's pixels, each rectangle in requests the server takes;
  // returns the number of the first, if any, as Put does of its own.
  std::optional<uint32_t> PutArea(const QRegion& area);
  uint32_t Put(const QRect& rect);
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
  // The number of the first put of the frame shown now.
  std::optional<uint32_t> FramePut;
  QImage Screen;
  // The part of the image that holds the frame being shown.
  QRegion Painted;
  TPaintedBands Bands{0, 0};
  // One rectangle's pixels, row after row, as PutImage wants them.
  std::vector<uint32_t> Packed;
};

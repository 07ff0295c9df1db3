#include "shell/ScreenPainter.h"

#include <sys/mman.h>
#include <unistd.h>

#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/live/XDisplay.h"

namespace {

// Memory is given back in bands of this many rows, the height of the tiles
// the paint area is made of.
constexpr int kBandRows = 32;
constexpr int64_t kPutImageHeaderBytes = 24;
// A band is given back only after this many repaints without it: figures
// that hover at a band's edge would otherwise fault its pages in again and
// again.
constexpr int kIdleRepaints = 20;

}  // namespace

void PaintFrame(QImage& screen, const QRegion& area, const QColor& background, const QPicture& frame) {
  QPainter painter(&screen);
  painter.setClipRegion(area);
  for (const QRect& rect : area) painter.fillRect(rect, background);
  painter.drawPicture(0, 0, frame);
}

TScreenPainter::TScreenPainter(QWidget& window)
    : Connection(platform::live::Connection()), Window(static_cast<xcb_window_t>(window.winId())) {
  if (Connection == nullptr) return;
  xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(Connection, xcb_get_geometry(Connection, Window), nullptr);
  if (geometry == nullptr) return;
  Depth = geometry->depth;
  const int width = geometry->width;
  const int height = geometry->height;
  std::free(geometry);
  // Untouched pages of an anonymous mapping take no memory.
  MemoryBytes = size_t{4} * width * height;
  Memory = mmap(nullptr, MemoryBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (Memory == MAP_FAILED) {
    Memory = nullptr;
    return;
  }
  Screen = QImage(static_cast<uchar*>(Memory), width, height, width * 4, QImage::Format_RGB32);
  IdleFor.assign((height + kBandRows - 1) / kBandRows, kIdleRepaints + 1);
  MaxPixels = (int64_t{xcb_get_maximum_request_length(Connection)} * 4 - kPutImageHeaderBytes) / 4;
  Context = xcb_generate_id(Connection);
  xcb_create_gc(Connection, Context, Window, 0, nullptr);
}

TScreenPainter::~TScreenPainter() {
  if (Context != XCB_NONE) xcb_free_gc(Connection, Context);
  Screen = QImage();
  if (Memory != nullptr) munmap(Memory, MemoryBytes);
}

void TScreenPainter::Paint(const QRegion& area, const QColor& background, const QPicture& frame) {
  if (Context == XCB_NONE) return;
  const QRegion onScreen = area.intersected(Screen.rect());
  PaintFrame(Screen, onScreen, background, frame);
  for (const QRect& rect : onScreen) {
    // Each put must fit in one request.
    const int rows = static_cast<int>(std::clamp<int64_t>(MaxPixels / rect.width(), 1, rect.height()));
    for (int top = rect.top(); top <= rect.bottom(); top += rows) {
      Put(QRect(rect.left(), top, rect.width(), std::min(rows, rect.bottom() + 1 - top)));
    }
  }
  xcb_flush(Connection);
  ReleaseBands(onScreen);
}

void TScreenPainter::Put(const QRect& rect) {
  Packed.resize(size_t{1} * rect.width() * rect.height());
  for (int y = 0; y < rect.height(); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(Screen.constScanLine(rect.top() + y)) + rect.left();
    std::copy(row, row + rect.width(), Packed.begin() + int64_t{y} * rect.width());
  }
  xcb_put_image(Connection, XCB_IMAGE_FORMAT_Z_PIXMAP, Window, Context, static_cast<uint16_t>(rect.width()),
                static_cast<uint16_t>(rect.height()), static_cast<int16_t>(rect.left()),
                static_cast<int16_t>(rect.top()), 0, Depth, static_cast<uint32_t>(Packed.size() * 4),
                reinterpret_cast<const uint8_t*>(Packed.data()));
}

void TScreenPainter::ReleaseBands(const QRegion& area) {
  // Counting stops one past the limit, so each idle band is given back once.
  for (int& idle : IdleFor) idle += idle <= kIdleRepaints;
  for (const QRect& rect : area) {
    for (int band = rect.top() / kBandRows; band <= rect.bottom() / kBandRows; ++band) IdleFor[band] = 0;
  }
  const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto base = reinterpret_cast<uintptr_t>(Memory);
  const uintptr_t bandBytes = uintptr_t{4} * Screen.width() * kBandRows;
  for (size_t band = 0; band < IdleFor.size(); ++band) {
    if (IdleFor[band] != kIdleRepaints) continue;
    // Only whole pages inside the band: its neighbours may still be in use.
    const uintptr_t first = (base + band * bandBytes + page - 1) / page * page;
    const uintptr_t last = std::min(base + (band + 1) * bandBytes, base + MemoryBytes) / page * page;
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
  }
}

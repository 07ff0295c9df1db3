#include "shell/ScreenPainter.h"

#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>
#include <xcb/shm.h>

#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/live/XDisplay.h"
#include "platform/qt/QtCanvas.h"

namespace {

// Memory is given back in bands of this many rows, the height of the tiles
// the paint area is made of.
constexpr int kBandRows = 32;
constexpr int64_t kPutImageHeaderBytes = 24;
// The image keeps up to this many bytes of painted bands; past that the
// bands unpainted longest are given back, once unpainted for a while.
constexpr size_t kKeptBytes = size_t{3} << 20;

// Whether the server runs on this machine: a shared image is handed over as
// a file descriptor, which only a local socket carries.
bool LocalServer(xcb_connection_t* c) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  return getsockname(xcb_get_file_descriptor(c), reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
         address.ss_family == AF_UNIX;
}

bool ServerTakesFileImages(xcb_connection_t* c) {
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &xcb_shm_id);
  if (extension == nullptr || extension->present == 0) return false;
  xcb_shm_query_version_reply_t* version = xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr);
  if (version == nullptr) return false;
  const bool fds = version->major_version > 1 || (version->major_version == 1 && version->minor_version >= 2);
  std::free(version);
  return fds;
}

}  // namespace

void PaintScreenArea(QImage& screen, const QRegion& area, const QColor& background,
                     const platform::TRecordedFrame& frame) {
  // The figures of every frame so far: most come again in the next.
  static platform::TFigureCache figures;
  QPainter painter(&screen);
  painter.setClipRegion(area);
  for (const QRect& rect : area) painter.fillRect(rect, background);
  platform::TQtCanvas canvas(painter, &figures);
  frame.Replay(canvas);
}

bool SentBefore(uint32_t earlier, uint32_t later) { return static_cast<int32_t>(later - earlier) > 0; }

TScreenPainter::TScreenPainter(QWindow& window)
    : Connection(platform::live::Connection()), Window(static_cast<xcb_window_t>(window.winId())) {
  if (Connection == nullptr) return;
  xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(Connection, xcb_get_geometry(Connection, Window), nullptr);
  xcb_get_window_attributes_reply_t* attributes =
      xcb_get_window_attributes_reply(Connection, xcb_get_window_attributes(Connection, Window), nullptr);
  if (geometry == nullptr || attributes == nullptr) {
    std::free(geometry);
    std::free(attributes);
    return;
  }
  const int width = geometry->width;
  const int height = geometry->height;
  const std::string problem = platform::live::FindPixelFormat(xcb_get_setup(Connection), attributes->visual, Format);
  std::free(geometry);
  std::free(attributes);
  if (!problem.empty()) {
    std::fprintf(stderr, "korvex: the overlay cannot be painted: %s\n", problem.c_str());
    return;
  }
  // Untouched pages take no memory, shared or not.
  MemoryBytes = size_t{4} * width * height;
  if (Format.SwapBytes || !ShareImage(MemoryBytes)) {
    Memory = mmap(nullptr, MemoryBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (Memory == MAP_FAILED) {
      Memory = nullptr;
      return;
    }
  }
  Screen = QImage(static_cast<uchar*>(Memory), width, height, width * 4, QImage::Format_RGB32);
  Bands = TPaintedBands((height + kBandRows - 1) / kBandRows, kKeptBytes / (size_t{4} * width * kBandRows));
  MaxPixels = (int64_t{xcb_get_maximum_request_length(Connection)} * 4 - kPutImageHeaderBytes) / 4;
  Context = xcb_generate_id(Connection);
  xcb_create_gc(Connection, Context, Window, 0, nullptr);
}

TScreenPainter::~TScreenPainter() {
  WaitForServer();
  if (Context != XCB_NONE) xcb_free_gc(Connection, Context);
  if (Segment != 0) xcb_shm_detach(Connection, Segment);
  Screen = QImage();
  if (Memory != nullptr) munmap(Memory, MemoryBytes);
}

bool TScreenPainter::ShareImage(size_t bytes) {
  if (!LocalServer(Connection) || !ServerTakesFileImages(Connection)) return false;
  const int file = memfd_create("korvex-overlay", MFD_CLOEXEC);
  if (file < 0) return false;
  void* memory = MAP_FAILED;
  if (ftruncate(file, static_cast<off_t>(bytes)) == 0) {
    memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
  }
  if (memory == MAP_FAILED) {
    close(file);
    return false;
  }
  // The request takes the descriptor and closes it once sent.
  const uint32_t segment = xcb_generate_id(Connection);
  xcb_generic_error_t* error =
      xcb_request_check(Connection, xcb_shm_attach_fd_checked(Connection, segment, file, 0));
  if (error != nullptr) {
    std::free(error);
    munmap(memory, bytes);
    return false;
  }
  Memory = memory;
  Segment = segment;
  return true;
}

void TScreenPainter::Paint(const QRegion& area, const QColor& background, const platform::TRecordedFrame& frame) {
  if (Context == XCB_NONE) return;
  Painted = QRegion();
  if (const std::optional<uint32_t> first = PaintAndPut(area, background, frame)) FramePut = first;
  ReleaseBands();
}

void TScreenPainter::Expose(const QRegion& area, const QColor& background,
                            const platform::TRecordedFrame& frame) {
  if (Context == XCB_NONE) return;
  PaintAndPut(area, background, frame);
  xcb_flush(Connection);
}

bool TScreenPainter::PutSince(uint32_t exposeSequence) const {
  return FramePut && SentBefore(exposeSequence, *FramePut);
}

std::optional<uint32_t> TScreenPainter::PaintAndPut(const QRegion& area, const QColor& background, const platform::TRecordedFrame& frame) {
  const QRegion onScreen = area.intersected(Screen.rect());
  const QRegion fresh = onScreen.subtracted(Painted);
  if (!fresh.isEmpty()) {
    WaitForServer();
    PaintScreenArea(Screen, fresh, background, frame);
    for (const QRect& rect : fresh) Bands.Painted(rect.top() / kBandRows, rect.bottom() / kBandRows);
    Painted += fresh;
  }
  return PutArea(onScreen);
}

std::optional<uint32_t> TScreenPainter::PutArea(const QRegion& area) {
  std::optional<uint32_t> first;
  for (const QRect& rect : area) {
    if (Segment != 0) {
      const uint32_t put = Put(rect);
      if (!first) first = put;
      continue;
    }
    // Each put must fit in one request.
    const int rows = static_cast<int>(std::clamp<int64_t>(MaxPixels / rect.width(), 1, rect.height()));
    for (int top = rect.top(); top <= rect.bottom(); top += rows) {
      const uint32_t put = Put(QRect(rect.left(), top, rect.width(), std::min(rows, rect.bottom() + 1 - top)));
      if (!first) first = put;
    }
  }
  // A request whose reply comes once the server has carried out the puts:
  // by the next repaint it is usually back, and waiting for it costs nothing.
  // Its answer also covers the puts before, still awaited or not.
  if (Segment != 0 && !area.isEmpty()) {
    if (PutsDone.sequence != 0) xcb_discard_reply(Connection, PutsDone.sequence);
    PutsDone = xcb_get_input_focus(Connection);
  }
  return first;
}

uint32_t TScreenPainter::Put(const QRect& rect) {
  const auto width = static_cast<uint16_t>(rect.width());
  const auto height = static_cast<uint16_t>(rect.height());
  const auto left = static_cast<int16_t>(rect.left());
  const auto top = static_cast<int16_t>(rect.top());
  if (Segment != 0) {
    return xcb_shm_put_image(Connection, Window, Context, static_cast<uint16_t>(Screen.width()),
                             static_cast<uint16_t>(Screen.height()), left, top, width, height, left, top,
                             Format.Depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, Segment, 0)
        .sequence;
  }
  Packed.resize(size_t{1} * rect.width() * rect.height());
  for (int y = 0; y < rect.height(); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(Screen.constScanLine(rect.top() + y)) + rect.left();
    platform::live::PackPixels(row, Packed.data() + int64_t{y} * rect.width(), rect.width(), Format.SwapBytes);
  }
  return xcb_put_image(Connection, XCB_IMAGE_FORMAT_Z_PIXMAP, Window, Context, width, height, left, top, 0,
                       Format.Depth, static_cast<uint32_t>(Packed.size() * 4),
                       reinterpret_cast<const uint8_t*>(Packed.data()))
      .sequence;
}

void TScreenPainter::WaitForServer() {
  if (PutsDone.sequence == 0) return;
  std::free(xcb_get_input_focus_reply(Connection, PutsDone, nullptr));
  PutsDone.sequence = 0;
}

void TScreenPainter::ReleaseBands() {
  const size_t bandBytes = size_t{4} * Screen.width() * kBandRows;
  const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto base = reinterpret_cast<uintptr_t>(Memory);
  // None of the bands of this repaint is given back, so none of the pending
  // puts reads a page given back.
  for (const int band : Bands.EndRepaint()) {
    // Only whole pages inside the band: its neighbours may still be in use.
    const uintptr_t first = (base + band * bandBytes + page - 1) / page * page;
    const uintptr_t last = std::min(base + (band + 1) * bandBytes, base + MemoryBytes) / page * page;
    if (last <= first) continue;
    // Shared pages stay in the file unless punched out of it; the server's
    // view of them goes with them.
    madvise(reinterpret_cast<void*>(first), last - first, Segment != 0 ? MADV_REMOVE : MADV_DONTNEED);
  }
}

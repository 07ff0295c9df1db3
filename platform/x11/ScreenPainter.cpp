#include "platform/x11/ScreenPainter.h"

#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>
#include <xcb/shm.h>
#include <xcb/xcbext.h>

#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/qt/QtCanvas.h"
#include "platform/x11/XDisplay.h"

namespace platform::x11 {
namespace {

constexpr int64_t kPutImageHeaderBytes = 24;
// Pages past those a frame uses are kept up to this many bytes, so that
// frames growing and shrinking by a few figures do not fault them in anew.
constexpr size_t kSpareBytes = size_t{1} << 20;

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

void PaintScreenRect(QImage& image, const QRect& rect, const QRect& screen, const QColor& background,
                     const TFrame& frame, TFigureCache& figures, const QRegion* shape) {
  {
    QPainter painter(&image);
    painter.fillRect(image.rect(), background);
    painter.translate(-rect.left(), -rect.top());
    TQtCanvas canvas(painter, &figures, screen);
    PaintFrame(frame, canvas);
  }
  // Clearing what lies outside afterwards costs less than clipping each
  // figure's paint to a shape of many rectangles.
  if (shape == nullptr) return;
  for (const QRect& outside : QRegion(rect) - *shape) {
    for (int y = outside.top(); y <= outside.bottom(); ++y) {
      std::memset(image.scanLine(y - rect.top()) + size_t{4} * (outside.left() - rect.left()), 0,
                  size_t{4} * outside.width());
    }
  }
}

TScreenPainter::TScreenPainter(QWindow& window, const QColor& background)
    : Connection(x11::Connection()), Window(static_cast<xcb_window_t>(window.winId())), Background(background) {
  if (Connection == nullptr) return;
  xcb_get_geometry_reply_t* geometry =
      xcb_get_geometry_reply(Connection, xcb_get_geometry(Connection, Window), nullptr);
  xcb_get_window_attributes_reply_t* attributes =
      xcb_get_window_attributes_reply(Connection, xcb_get_window_attributes(Connection, Window), nullptr);
  if (geometry == nullptr || attributes == nullptr) {
    std::free(geometry);
    std::free(attributes);
    return;
  }
  Screen = QRect(0, 0, geometry->width, geometry->height);
  const std::string problem = FindPixelFormat(xcb_get_setup(Connection), attributes->visual, Format);
  std::free(geometry);
  std::free(attributes);
  if (!problem.empty()) {
    std::fprintf(stderr, "korvex: the overlay cannot be painted: %s\n", problem.c_str());
    return;
  }
  // A frame's images never hold more pixels than the screen, and the pages
  // no frame has touched take no memory, shared or not.
  Translucent = Format.Depth == 32;
  MemoryBytes = size_t{4} * Screen.width() * Screen.height();
  if (Format.SwapBytes || !ShareMemory(MemoryBytes)) {
    void* memory =
        mmap(nullptr, MemoryBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (memory == MAP_FAILED) return;
    Memory = static_cast<uchar*>(memory);
  }
  MaxPixels = (int64_t{xcb_get_maximum_request_length(Connection)} * 4 - kPutImageHeaderBytes) / 4;
  Context = xcb_generate_id(Connection);
  xcb_create_gc(Connection, Context, Window, 0, nullptr);
  // What the server uncovers it fills with this: clear, or the window's colour.
  const uint32_t pixel = Translucent ? 0 : Background.rgb();
  xcb_change_window_attributes(Connection, Window, XCB_CW_BACK_PIXEL, &pixel);
}

TScreenPainter::~TScreenPainter() {
  WaitForServer();
  if (Context != XCB_NONE) xcb_free_gc(Connection, Context);
  if (Segment != 0) xcb_shm_detach(Connection, Segment);
  if (Memory != nullptr) munmap(Memory, MemoryBytes);
}

bool TScreenPainter::ShareMemory(size_t bytes) {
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
  xcb_generic_error_t* error = xcb_request_check(Connection, xcb_shm_attach_fd_checked(Connection, segment, file, 0));
  if (error != nullptr) {
    std::free(error);
    munmap(memory, bytes);
    return false;
  }
  Memory = static_cast<uchar*>(memory);
  Segment = segment;
  return true;
}

void TScreenPainter::Paint(const QRegion& area, const TFrame& frame, const QRegion& shape) {
  if (Context == XCB_NONE) return;
  ReleaseUnused(PaintPieces(area, frame, shape));
}

size_t TScreenPainter::PaintPieces(const QRegion& area, const TFrame& frame, const QRegion& shape) {
  // The images are painted over those the server may still be reading.
  WaitForServer();
  size_t offset = 0;
  for (const QRect& rect : area.intersected(Screen)) {
    QImage image(Memory + offset, rect.width(), rect.height(), rect.width() * 4,
                 Translucent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    PaintScreenRect(image, rect, Screen, Background, frame, Figures, Translucent ? &shape : nullptr);
    Put({rect, offset});
    offset += image.sizeInBytes();
  }
  TouchedBytes = std::max(TouchedBytes, offset);
  return offset;
}

void TScreenPainter::Put(const TPiece& piece) {
  const QRect& rect = piece.Rect;
  if (Segment != 0) {
    LastPut = xcb_shm_put_image(Connection, Window, Context, static_cast<uint16_t>(rect.width()),
                                static_cast<uint16_t>(rect.height()), 0, 0, static_cast<uint16_t>(rect.width()),
                                static_cast<uint16_t>(rect.height()), static_cast<int16_t>(rect.left()),
                                static_cast<int16_t>(rect.top()), Format.Depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, Segment,
                                static_cast<uint32_t>(piece.Offset))
                  .sequence;
    return;
  }
  // Each put must fit in one request.
  const auto* pixels = reinterpret_cast<const uint32_t*>(Memory + piece.Offset);
  const int rows = static_cast<int>(std::clamp<int64_t>(MaxPixels / rect.width(), 1, rect.height()));
  for (int top = 0; top < rect.height(); top += rows) {
    const int height = std::min(rows, rect.height() - top);
    Packed.resize(size_t{1} * rect.width() * height);
    for (int y = 0; y < height; ++y) {
      PackPixels(pixels + int64_t{top + y} * rect.width(), Packed.data() + int64_t{y} * rect.width(), rect.width(),
                 Format.SwapBytes);
    }
    xcb_put_image(Connection, XCB_IMAGE_FORMAT_Z_PIXMAP, Window, Context, static_cast<uint16_t>(rect.width()),
                  static_cast<uint16_t>(height), static_cast<int16_t>(rect.left()),
                  static_cast<int16_t>(rect.top() + top), 0, Format.Depth, static_cast<uint32_t>(Packed.size() * 4),
                  reinterpret_cast<const uint8_t*>(Packed.data()));
  }
}

void TScreenPainter::WaitForServer() {
  if (!LastPut) return;
  // Once the answer to a later request has come, the put is carried out;
  // each tick asks the server something after the frame before, so this
  // rarely has to ask anything itself.
  void* reply = nullptr;
  xcb_generic_error_t* error = nullptr;
  if (xcb_poll_for_reply(Connection, *LastPut, &reply, &error) == 0) {
    std::free(xcb_get_input_focus_reply(Connection, xcb_get_input_focus(Connection), nullptr));
  }
  std::free(reply);
  std::free(error);
  LastPut.reset();
}

void TScreenPainter::ReleaseUnused(size_t used) {
  if (TouchedBytes - std::min(TouchedBytes, used) <= kSpareBytes) return;
  const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const size_t first = (used + page - 1) / page * page;
  const size_t last = std::min((TouchedBytes + page - 1) / page * page, MemoryBytes);
  // The server has read the frame before, and this frame's PutImage requests read only
  // its own pages. Shared pages stay in the file unless punched out of it.
  if (last > first) madvise(Memory + first, last - first, Segment != 0 ? MADV_REMOVE : MADV_DONTNEED);
  TouchedBytes = used;
}

}  // namespace platform::x11

#include "platform/win32/Win32Presenter.h"

#include <mmsystem.h>

#include <vector>

#include "platform/Canvas.h"
#include "platform/FilePresence.h"
#include "platform/FrameShape.h"
#include "platform/win32/GdiCanvas.h"
#include "platform/win32/GdiRegions.h"
#include "platform/win32/Win32Pointer.h"

namespace platform::win32 {
namespace {

// A copy of the region rebuilt rectangle by rectangle. Wine's region code can
// leave touching rectangles side by side in a band, and its SetWindowRgn then
// refuses the region; the rebuild joins them. Windows' own regions come out
// unchanged.
HRGN CanonicalCopy(HRGN region) {
  const DWORD size = ::GetRegionData(region, 0, nullptr);
  if (size == 0) return nullptr;
  std::vector<char> buffer(size);
  auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
  if (::GetRegionData(region, size, data) == 0) return nullptr;
  return ::ExtCreateRegion(nullptr, size, data);
}

}  // namespace

int32_t ScreenWidth() { return ::GetSystemMetrics(SM_CXSCREEN); }
int32_t ScreenHeight() { return ::GetSystemMetrics(SM_CYSCREEN); }

TTickInput TWin32Presenter::ReadInput() const {
  POINT p{};
  const TPoint pointer = ::GetCursorPos(&p) != 0 ? TPoint{p.x, p.y} : TPoint{0, 0};
  const int32_t left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int32_t top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
  const TRect desktop{left, top, left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
                      top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  return {pointer, ScreenWidth(), ScreenHeight(), desktop, FileIsPresent(kSoundFile)};
}

void TWin32Presenter::Start(const TFrame& first) {
  const HRGN seed = ::CreateRectRgn(kSeedSquare.Left, kSeedSquare.Top, kSeedSquare.Right, kSeedSquare.Bottom);
  if (seed != nullptr) {
    SetShape(seed);
    ::DeleteObject(seed);
  }
  CommitPointer(first.Pointer);
}

void TWin32Presenter::Present(const TFrame& frame) {
  TRegionMaker maker;
  const TFrameShape shape = BuildFrameShape(frame, maker);
  // Without a seed square there is no shape: the window keeps its last one,
  // since a window without a region would cover the whole desktop.
  if (shape.Region != nullptr) SetShape(regions::GdiRegion(shape.Region));
  regions::Free(shape.Region);
  if (!shape.EssentialsJoined) ::MessageBeep(MB_OK);
  if (frame.PlaysSound) ::PlaySoundA(kSoundFile, nullptr, SND_FILENAME | SND_ASYNC);

  const HDC dc = ::GetDC(window_);
  {
    TGdiCanvas canvas(dc);
    PaintFrame(frame, canvas);
  }
  ::ReleaseDC(window_, dc);
  CommitPointer(frame.Pointer);
}

void TWin32Presenter::SetShape(HRGN region) {
  const HRGN copy = CanonicalCopy(region);
  if (copy == nullptr) return;
  // The system owns the copy once the window takes it; a refused copy is ours.
  if (::SetWindowRgn(window_, copy, TRUE) == 0) ::DeleteObject(copy);
}

}  // namespace platform::win32

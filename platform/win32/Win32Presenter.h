// Presents the scene on Windows: the tick's input read from the system, and
// each frame carried out as the overlay window's region and its paint, the
// system pointer and the sound.
#pragma once

#include <windows.h>

#include "platform/Frame.h"

namespace platform::win32 {

// The primary screen's size, read afresh at every call.
int32_t ScreenWidth();
int32_t ScreenHeight();

class TWin32Presenter {
 public:
  explicit TWin32Presenter(HWND window) : window_(window) {}

  TTickInput ReadInput() const;
  // The overlay's creation: the window shows the seed square until the
  // first tick, and the pointer is as the scene's first frame wants it.
  void Start(const TFrame& first);
  void Present(const TFrame& frame);

 private:
  // The window takes a copy of the region, or keeps its shape when it
  // cannot.
  void SetShape(HRGN region);

  HWND window_;
};

}  // namespace platform::win32

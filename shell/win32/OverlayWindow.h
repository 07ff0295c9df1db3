// The overlay: a borderless, top-most window over the whole screen whose
// visible and clickable part is the frame's shape. Its timer runs one frame
// tick every 50 ms, and ends the program when Esc has been held long
// enough.
#pragma once

#include <windows.h>

#include <optional>

#include "platform/win32/Win32Presenter.h"
#include "scene/Scene.h"
#include "shell/EscapeHold.h"

class TOverlayWindow {
 public:
  // Creates the overlay and shows it. False when Windows could not make the
  // window or its timer.
  bool Create(HINSTANCE instance);

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  bool OnCreate(HWND handle);
  void Tick();

  HWND handle_ = nullptr;
  scene::Scene scene_;
  std::optional<platform::win32::TWin32Presenter> presenter_;
  TEscapeHold escapeHold_;
};

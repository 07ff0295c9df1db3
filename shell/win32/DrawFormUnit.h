// The overlay: a borderless, top-most window over the whole screen whose
// visible and clickable part is the scene's frame shape. Its timer runs one
// frame tick every 50 ms, and ends the program when Esc has been held long
// enough.
#pragma once

#include "platform/win32/Win32Window.h"
#include "shell/EscapeHold.h"

class TDrawForm {
 public:
  // Creates the overlay and shows it; FormCreate runs during the creation.
  // False when Windows could not make the window or its timer.
  bool Create(HINSTANCE instance);
  void Show();

 private:
  friend LRESULT CALLBACK DrawFormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  bool FormCreate(HWND handle);
  void Timer1Timer();

  // The window the scene shapes.
  platform::TWindow window_;
  TEscapeHold escapeHold_;
};

extern TDrawForm DrawForm;

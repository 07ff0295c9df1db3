// The seam's window on Windows: the overlay's own Win32 window.
#pragma once

#include "platform/win32/WindowsApi.h"

struct platform::TWindow {
  ::HWND Handle = nullptr;
};

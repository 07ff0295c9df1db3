// What the windows of ours share: the object behind each, handed to
// CreateWindowEx as its creation parameter and kept in the window's user
// data from WM_NCCREATE on, and their handling of the messages they leave
// alone.
#pragma once

#include <windows.h>

// The object the window was created for, or nullptr for the few messages
// that come before WM_NCCREATE.
template <typename TObject>
TObject* WindowObject(HWND window, UINT message, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* object = static_cast<TObject*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
  }
  return reinterpret_cast<TObject*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
}

// What our windows do with the messages they leave alone: the default, but
// a click never activates them, so the person's window keeps the keyboard.
inline LRESULT DefaultWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
  return ::DefWindowProcA(window, message, wParam, lParam);
}

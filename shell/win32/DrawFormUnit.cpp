#include "shell/win32/DrawFormUnit.h"

#include "platform/EscapeKey.h"
#include "scene/DrawingUnit.h"
#include "platform/win32/Win32Pointer.h"
#include "scene/ShapeDefinitionsUnit.h"
#include "shell/win32/ExitGuards.h"
#include "shell/win32/GdiCanvas.h"

TDrawForm DrawForm;

namespace {

constexpr UINT_PTR kTimer1 = 1;
constexpr UINT kTickMs = 50;
// The form colour, maroon: it shows inside the shape wherever no figure is painted.
constexpr COLORREF kFormColor = RGB(128, 0, 0);

}  // namespace

LRESULT CALLBACK DrawFormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return DrawForm.FormCreate(window) ? 0 : -1;
    case WM_TIMER:
      if (wParam == kTimer1) DrawForm.Timer1Timer();
      return 0;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_CLOSE:
      // Not the main window: a close request only hides it, and the ticks go on.
      ::ShowWindow(window, SW_HIDE);
      return 0;
    case WM_ENDSESSION:
      // The process may be ended at any moment from here on: no tick may
      // confine the pointer again.
      if (wParam != 0) {
        ::KillTimer(window, kTimer1);
        ReleasePointer();
      }
      return 0;
    default:
      return ::DefWindowProcA(window, message, wParam, lParam);
  }
}

bool TDrawForm::Create(HINSTANCE instance) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = DrawFormProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = ::LoadCursorA(nullptr, IDC_CROSS);
  windowClass.hbrBackground = ::CreateSolidBrush(kFormColor);
  windowClass.lpszClassName = "KorvexDrawForm";
  if (::RegisterClassA(&windowClass) == 0) return false;

  const HWND handle = ::CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                                        windowClass.lpszClassName, "Korvex overlay", WS_POPUP, 0, 0, 0, 0, nullptr,
                                        nullptr, instance, nullptr);
  if (handle == nullptr) return false;
  Show();
  return true;
}

bool TDrawForm::FormCreate(HWND handle) {
  window_.Handle = handle;
  ShapeDefinitionsUnit::DefineShapes();
  ::SetWindowPos(handle, nullptr, 0, 0, platform::ScreenWidth(), platform::ScreenHeight(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  DrawingUnit::PrepareOverlay(&window_);
  platform::win32::CommitPointer();
  return ::SetTimer(handle, kTimer1, kTickMs, nullptr) != 0;
}

void TDrawForm::Show() { ::ShowWindow(window_.Handle, SW_SHOWNOACTIVATE); }

void TDrawForm::Timer1Timer() {
  // The message loop ends and frees the pointer; no tick may run after this one.
  if (escapeHold_.Update(platform::EscapeDown(), TEscapeHold::Clock::now())) {
    ::KillTimer(window_.Handle, kTimer1);
    return ::PostQuitMessage(0);
  }
  const HDC dc = ::GetDC(window_.Handle);
  {
    TGdiCanvas canvas(dc);
    DrawingUnit::FrameTick(&window_, canvas);
  }
  ::ReleaseDC(window_.Handle, dc);
  platform::win32::CommitPointer();
}

#include "shell/win32/OverlayWindow.h"

#include "platform/EscapeKey.h"
#include "shell/Timing.h"
#include "shell/win32/ExitGuards.h"
#include "shell/win32/WindowObject.h"

namespace {

constexpr UINT_PTR kTickTimer = 1;

}  // namespace

LRESULT CALLBACK TOverlayWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  TOverlayWindow* self = WindowObject<TOverlayWindow>(window, message, lParam);
  switch (message) {
    case WM_CREATE:
      return self->OnCreate(window) ? 0 : -1;
    case WM_TIMER:
      if (wParam == kTickTimer) self->Tick();
      return 0;
    case WM_CLOSE:
      // Not the main window: a close request only hides it, and the ticks go on.
      ::ShowWindow(window, SW_HIDE);
      return 0;
    case WM_ENDSESSION:
      // The process may be ended at any moment from here on: no tick may
      // confine the pointer again.
      if (wParam != 0) {
        ::KillTimer(window, kTickTimer);
        ReleasePointer();
      }
      return 0;
    default:
      return DefaultWindowProc(window, message, wParam, lParam);
  }
}

bool TOverlayWindow::Create(HINSTANCE instance) {
  const platform::TColor color = platform::kWindowColor;
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = ::LoadCursorA(nullptr, IDC_CROSS);
  windowClass.hbrBackground = ::CreateSolidBrush(RGB(color.R, color.G, color.B));
  windowClass.lpszClassName = "KorvexOverlay";
  if (::RegisterClassA(&windowClass) == 0) return false;

  const HWND handle = ::CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, windowClass.lpszClassName,
                                        "Korvex overlay", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, this);
  if (handle == nullptr) return false;
  ::ShowWindow(handle, SW_SHOWNOACTIVATE);
  return true;
}

bool TOverlayWindow::OnCreate(HWND handle) {
  handle_ = handle;
  ::SetWindowPos(handle, nullptr, 0, 0, platform::win32::ScreenWidth(), platform::win32::ScreenHeight(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  presenter_.emplace(handle);
  presenter_->Start(scene_.Start(presenter_->ReadInput()));
  return ::SetTimer(handle, kTickTimer, kTickMs, nullptr) != 0;
}

void TOverlayWindow::Tick() {
  // The message loop ends and frees the pointer; no tick may run after this one.
  if (escapeHold_.Update(platform::EscapeDown(), TEscapeHold::Clock::now())) {
    ::KillTimer(handle_, kTickTimer);
    return ::PostQuitMessage(0);
  }
  presenter_->Present(scene_.Tick(presenter_->ReadInput()));
}

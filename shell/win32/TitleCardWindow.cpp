/*
 * Runs the card's window. Create registers the class, makes the window and starts a timer; the
 * window procedure then turns messages into calls on the object passed at creation. The timer's
 * first tick calls the caller's function, which also decides whether to hide the card. Painting
 * and the timer both depend on the caller's message loop.
 */
#include "shell/win32/TitleCardWindow.h"

#include <utility>

#include "shell/Timing.h"
#include "shell/win32/WindowObject.h"

namespace {

constexpr UINT_PTR kCardTimer = 1;
constexpr COLORREF kLabelColor = RGB(255, 0, 0);

}  // namespace

LRESULT CALLBACK TTitleCardWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until WM_NCCREATE stores the pointer; such early messages fall to the default branch,
  // which does not use it.
  TTitleCardWindow* self = WindowObject<TTitleCardWindow>(window, message, lParam);
  switch (message) {
    case WM_PAINT:
      self->Paint();
      return 0;
    case WM_TIMER:
      if (wParam == kCardTimer) self->OnTimeUp();
      return 0;
    // Hide leaves the window in existence, so hiding the card does not come through here.
    case WM_DESTROY:
      // The card is the main window: once it is gone, the program ends.
      ::PostQuitMessage(0);
      return 0;
    default:
      return DefaultWindowProc(window, message, wParam, lParam);
  }
}

bool TTitleCardWindow::Create(HINSTANCE instance, std::function<void()> timeUp) {
  timeUp_ = std::move(timeUp);
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = "KorvexTitleCard";
  if (::RegisterClassA(&windowClass) == 0) return false;

  handle_ = ::CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, windowClass.lpszClassName, "Korvex",
                              WS_POPUP, 0, 0, kCardWidth, kCardHeight, nullptr, nullptr, instance, this);
  if (handle_ == nullptr) return false;
  return ::SetTimer(handle_, kCardTimer, kCardMs, nullptr) != 0;
}

void TTitleCardWindow::Centre() {
  // Integer division truncates toward zero, also on a screen narrower than the card.
  const int left = (::GetSystemMetrics(SM_CXSCREEN) - kCardWidth) / 2;
  const int top = (::GetSystemMetrics(SM_CYSCREEN) - kCardHeight) / 2;
  ::SetWindowPos(handle_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TTitleCardWindow::Show() { ::ShowWindow(handle_, SW_SHOWNOACTIVATE); }

void TTitleCardWindow::Hide() { ::ShowWindow(handle_, SW_HIDE); }

void TTitleCardWindow::Paint() {
  PAINTSTRUCT paint;
  // BeginPaint also marks the window as painted; without it WM_PAINT would keep coming.
  const HDC dc = ::BeginPaint(handle_, &paint);
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, kLabelColor);
  for (const TCardLabel& label : kCardLabels) {
    // A negative height asks for the character height, without internal leading.
    const HFONT font =
        ::CreateFontA(-label.FontPixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, label.FontName);
    // The previous font is kept so that the new one can be deselected before it is deleted.
    const HGDIOBJ previous = ::SelectObject(dc, font);
    RECT band{0, label.Top, kLabelWidth, label.Top + label.Height};
    ::DrawTextA(dc, label.Caption, -1, &band, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(dc, previous);
    ::DeleteObject(font);
  }
  ::EndPaint(handle_, &paint);
}

// A Windows timer repeats until killed. It is stopped before the callback, because a message box
// opened there would dispatch further ticks while it waits.
void TTitleCardWindow::OnTimeUp() {
  // The hand-over runs once.
  ::KillTimer(handle_, kCardTimer);
  timeUp_();
}

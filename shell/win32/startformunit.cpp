/*
 * Runs the card through one global object: the window procedure forwards painting and the timer to
 * StartForm, so it serves a single window. The timer's first tick stops the timer, creates
 * DrawForm and hides the card. If the overlay cannot be made, the failure is reported and the
 * message loop is told to end. The card is hidden and not destroyed, as destroying it ends the
 * program.
 */
#include "shell/win32/startformunit.h"

#include "shell/TitleCard.h"
#include "shell/win32/DrawFormUnit.h"
#include "shell/win32/FatalError.h"

TStartForm StartForm;

namespace {

constexpr UINT_PTR kTimer1 = 1;
constexpr UINT kHandOverDelayMs = 4000;
constexpr COLORREF kLabelColor = RGB(255, 0, 0);

}  // namespace

LRESULT CALLBACK StartFormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      StartForm.Paint();
      return 0;
    case WM_TIMER:
      if (wParam == kTimer1) StartForm.Timer1Timer();
      return 0;
    // The click is still delivered, but the window the user works in stays active.
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_DESTROY:
      // The card is the main window: once it is gone, the program ends.
      ::PostQuitMessage(0);
      return 0;
    default:
      return ::DefWindowProcA(window, message, wParam, lParam);
  }
}

bool TStartForm::Create(HINSTANCE instance) {
  // Kept for Timer1Timer, which needs it to create the overlay.
  instance_ = instance;
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = StartFormProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = "KorvexStartForm";
  // While the class stays registered, a second call of Create ends here with false.
  if (::RegisterClassA(&windowClass) == 0) return false;

  // Without WS_VISIBLE the window stays hidden until Show, which leaves time to centre it.
  handle_ = ::CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, windowClass.lpszClassName,
                              "Korvex", WS_POPUP, 0, 0, Width, Height, nullptr, nullptr, instance, nullptr);
  if (handle_ == nullptr) return false;
  return ::SetTimer(handle_, kTimer1, kHandOverDelayMs, nullptr) != 0;
}

void TStartForm::Centre() {
  // Integer division truncates toward zero, also on a screen narrower than the card.
  const int left = (::GetSystemMetrics(SM_CXSCREEN) - Width) / 2;
  const int top = (::GetSystemMetrics(SM_CYSCREEN) - Height) / 2;
  ::SetWindowPos(handle_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TStartForm::Show() { ::ShowWindow(handle_, SW_SHOWNOACTIVATE); }

void TStartForm::Hide() { ::ShowWindow(handle_, SW_HIDE); }

void TStartForm::Paint() {
  PAINTSTRUCT paint;
  const HDC dc = ::BeginPaint(handle_, &paint);
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, kLabelColor);
  for (const TCardLabel& label : kCardLabels) {
    // A negative height asks for the character height, without internal leading.
    const HFONT font = ::CreateFontA(-label.FontPixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                                     label.FontName);
    const HGDIOBJ previous = ::SelectObject(dc, font);
    // The text is centred across kLabelWidth, not across the card's own Width.
    RECT band{0, label.Top, kLabelWidth, label.Top + label.Height};
    ::DrawTextA(dc, label.Caption, -1, &band, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(dc, previous);
    ::DeleteObject(font);
  }
  ::EndPaint(handle_, &paint);
}

void TStartForm::Timer1Timer() {
  // The hand-over runs once.
  ::KillTimer(handle_, kTimer1);
  // The timer must be stopped by now: a message box from ReportFatalError would dispatch its ticks
  // while open.
  if (!DrawForm.Create(instance_)) {
    ReportFatalError("cannot create the overlay window");
    ::PostQuitMessage(kFatalExitStatus);
    return;
  }
  // Hidden only once the overlay exists; on failure the card is left as it is until the program
  // ends.
  Hide();
  DrawForm.Show();
}

// The program entry: the title card, centred, and the message loop, which
// runs until Esc is held or the process is ended from outside.
#include <windows.h>
#include "shell/win32/ExitGuards.h"
#include "shell/win32/FatalError.h"
#include "shell/win32/OverlayWindow.h"
#include "shell/win32/TitleCardWindow.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  GuardPointerOnExit();
  // Real pixels: the shape and the pointer are placed in screen pixels, which
  // a scaled (DPI-virtualised) window would not be.
  ::SetProcessDPIAware();

  TOverlayWindow overlay;
  TTitleCardWindow card;
  const bool created = card.Create(instance, [&] {
    if (!overlay.Create(instance)) {
      ReportFatalError("cannot create the overlay window");
      ::PostQuitMessage(kFatalExitStatus);
      return;
    }
    card.Hide();
  });
  if (!created) {
    ReportFatalError("cannot create the title card window");
    return kFatalExitStatus;
  }
  card.Centre();
  card.Show();

  MSG message{};
  BOOL status;
  while ((status = ::GetMessageA(&message, nullptr, 0, 0)) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
  }
  ReleasePointer();
  return status < 0 ? kFatalExitStatus : static_cast<int>(message.wParam);
}

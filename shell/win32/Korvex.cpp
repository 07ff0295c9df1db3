// The program entry: the title card, centred, and the message loop, which
// runs until Esc is held or the process is ended from outside.
#include "platform/win32/WindowsApi.h"
#include "shell/win32/ExitGuards.h"
#include "shell/win32/FatalError.h"
#include "shell/win32/startformunit.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  GuardPointerOnExit();
  // Real pixels: the shape and the pointer are placed in screen pixels, which
  // a scaled (DPI-virtualised) window would not be.
  ::SetProcessDPIAware();

  if (!StartForm.Create(instance)) {
    ReportFatalError("cannot create the title card window");
    return kFatalExitStatus;
  }
  StartForm.Centre();
  StartForm.Show();

  MSG message{};
  BOOL status;
  while ((status = ::GetMessageA(&message, nullptr, 0, 0)) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
  }
  ReleasePointer();
  return status < 0 ? kFatalExitStatus : static_cast<int>(message.wParam);
}

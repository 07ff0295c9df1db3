#include "shell/win32/ExitGuards.h"

#include <cstdlib>
#include <exception>

#include "platform/win32/WindowsApi.h"

namespace {

BOOL WINAPI OnConsoleControl(DWORD) {
  ReleasePointer();
  return FALSE;  // the default handler then ends the process
}

LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS*) {
  ReleasePointer();
  return EXCEPTION_CONTINUE_SEARCH;
}

[[noreturn]] void OnTerminate() {
  ReleasePointer();
  std::abort();
}

}  // namespace

void ReleasePointer() { ::ClipCursor(nullptr); }

void GuardPointerOnExit() {
  ::SetConsoleCtrlHandler(OnConsoleControl, TRUE);
  ::SetUnhandledExceptionFilter(OnUnhandledException);
  std::set_terminate(OnTerminate);
}

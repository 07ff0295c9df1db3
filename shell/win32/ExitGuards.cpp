#include "shell/win32/ExitGuards.h"

#include <cstdlib>
#include <exception>

#include <windows.h>

namespace {

// The filter the C runtime installed, which still has its say afterwards.
LPTOP_LEVEL_EXCEPTION_FILTER RuntimeFilter = nullptr;

BOOL WINAPI OnConsoleControl(DWORD) {
  ReleasePointer();
  return FALSE;  // the default handler then ends the process
}

LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* exception) {
  ReleasePointer();
  return RuntimeFilter != nullptr ? RuntimeFilter(exception) : EXCEPTION_CONTINUE_SEARCH;
}

[[noreturn]] void OnTerminate() {
  ReleasePointer();
  std::abort();
}

}  // namespace

void ReleasePointer() { ::ClipCursor(nullptr); }

void GuardPointerOnExit() {
  ::SetConsoleCtrlHandler(OnConsoleControl, TRUE);
  RuntimeFilter = ::SetUnhandledExceptionFilter(OnUnhandledException);
  std::set_terminate(OnTerminate);
}

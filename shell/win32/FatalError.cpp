/*
 * Builds the message once, tries standard error first and falls back to a message box, also when
 * the write fails.
 */
#include "shell/win32/FatalError.h"

#include <algorithm>
#include <cstdio>

#include <windows.h>

void ReportFatalError(const char* what) {
  char text[256];
  // The error code is read here, before later calls can replace it.
  const int length = std::snprintf(text, sizeof text, "korvex: %s (Windows error %lu)\n", what, ::GetLastError());
  const HANDLE standardError = ::GetStdHandle(STD_ERROR_HANDLE);
  DWORD written = 0;
  if (standardError != nullptr && standardError != INVALID_HANDLE_VALUE &&
      ::WriteFile(standardError, text, static_cast<DWORD>(std::min<int>(length, sizeof text - 1)), &written, nullptr) !=
          0) {
    return;
  }
  ::MessageBoxA(nullptr, text, "Korvex", MB_OK | MB_ICONERROR);
}

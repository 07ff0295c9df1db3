// The seam's beep and sound on Windows: the system beep, and winmm playing
// the wave file in the background.
#include "platform/win32/WindowsApi.h"

#include <mmsystem.h>

namespace platform {

bool MessageBeep(unsigned type) { return ::MessageBeep(type) != 0; }

// The seam's flags have Win32's values, so they pass on unchanged.
bool PlaySoundA(const char* fileName, void* module, unsigned flags) {
  return ::PlaySoundA(fileName, static_cast<HMODULE>(module), flags) != 0;
}

}  // namespace platform

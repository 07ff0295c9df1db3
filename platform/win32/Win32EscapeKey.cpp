#include "platform/EscapeKey.h"

#include <windows.h>

namespace platform {

bool EscapeDown() {
  // The high bit: the key is down now, whichever thread has the focus.
  return (::GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0;
}

}  // namespace platform

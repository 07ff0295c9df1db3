// The seam's screen size on Windows.
#include "platform/win32/WindowsApi.h"

namespace platform {

int32_t ScreenWidth() { return ::GetSystemMetrics(SM_CXSCREEN); }
int32_t ScreenHeight() { return ::GetSystemMetrics(SM_CYSCREEN); }

}  // namespace platform

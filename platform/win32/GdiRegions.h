// The GDI region behind a handle, for the Win32 code that hands it to a
// window.
#pragma once

#include "platform/win32/WindowsApi.h"

namespace platform::regions {

// The GDI region of a live handle, or nullptr.
::HRGN GdiRegion(HRGN handle);
// Frees a live handle without deleting its GDI region, which someone else
// (a window) owns from now on. False when the handle was not live.
bool ForgetHandle(HRGN handle);

}  // namespace platform::regions

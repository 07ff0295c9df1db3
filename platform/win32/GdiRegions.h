// The GDI region behind a handle, for the Win32 code that gives a window its
// shape.
#pragma once

#include "platform/win32/WindowsApi.h"

namespace platform::regions {

// The GDI region of a live handle, or nullptr.
HGDIRGN GdiRegion(HRGN handle);

}  // namespace platform::regions

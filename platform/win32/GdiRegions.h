// The GDI region behind a handle, for the Win32 code that gives a window its
// shape.
#pragma once

#include <windows.h>

#include "platform/Regions.h"

namespace platform::regions {

// The GDI region of a live handle, or nullptr.
HRGN GdiRegion(TRegion handle);

}  // namespace platform::regions

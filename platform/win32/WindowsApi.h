// <windows.h> for code that also sees the seam. The Windows headers define
// macros named like the seam's constants (RGN_OR, NULLREGION, SND_ASYNC,
// MB_OK...), so Platform.h must be read first; include this, never
// <windows.h> itself.
#pragma once

#include "platform/Platform.h"

#include <windows.h>

namespace platform {

// GDI's own region handle. Windows calls it HRGN too, the name the seam gives
// its counted handles; on this side it goes by this one.
using HGDIRGN = ::HRGN;

}  // namespace platform

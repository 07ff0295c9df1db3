// The system pointer on Windows, as the scene wishes it once per tick.
#pragma once

#include "platform/Frame.h"

namespace platform::win32 {

// Hides, confines, warps and shows, in that order, what changed in the
// wish; the system's display count crosses zero at most once.
void CommitPointer(const TPointerWish& wish);

}  // namespace platform::win32

// The seam's file test on a real desktop: the real current directory.
// (The simulated desktop asks whoever drives it.)
#include "platform/FilePresence.h"
#include "platform/Platform.h"

namespace platform {

bool FileExists(const char* fileName) { return FileIsPresent(fileName); }

}  // namespace platform

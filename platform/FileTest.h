#pragma once

namespace platform {

// True when something that is not a directory exists under that name,
// relative to the current directory.
bool FileIsPresent(const char* fileName);

}  // namespace platform

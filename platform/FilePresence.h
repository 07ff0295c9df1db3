// Whether a file is on the real disk: what a real desktop's FileExists
// answers, and what korvex-sim tells its simulated one.
#pragma once

namespace platform {

// True when something that is not a directory exists under that name,
// relative to the current directory.
bool FileIsPresent(const char* fileName);

}  // namespace platform

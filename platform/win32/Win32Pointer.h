// The system pointer on Windows. The scene's pointer calls are recorded and
// CommitPointer carries them out once per tick: the scene takes the display
// count across zero and back within a tick, and following each crossing
// would make the cursor blink.
#pragma once

namespace platform::win32 {

// Hides, confines, warps and shows, in that order, as the scene asked since
// the last commit; the system's display count crosses zero at most once.
void CommitPointer();

}  // namespace platform::win32

// The real pointer: read and warped, confined by XFixes pointer barriers
// (which leave every click where the pointer is) and hidden on the whole
// screen by XFixes while the display count is below 0.
//
// The scene's pointer calls only record what it wants; CommitPointer sends
// the net change once per tick, in one write. The scene takes the display
// count across zero and back within a tick, and a request at each crossing
// would make the cursor blink; a warp sent ahead of the hide would show the
// cursor at its new place.
#pragma once

namespace platform::live {

// Sends what the scene asked of the pointer since the last commit: hide,
// new barriers, warp, old barriers dropped, show. Sends nothing when nothing
// changed.
void CommitPointer();

// Frees a confined pointer and shows a hidden one, for when the program ends.
void ReleasePointer();

}  // namespace platform::live

// The real pointer: read, warped, confined and hidden on the whole screen
// through a link chosen once at start: the X server, or korvex's GNOME Shell
// extension on a GNOME Wayland session.
//
// The scene's pointer calls only record what it wants; CommitPointer sends
// the net change once per tick, in one go. The scene takes the display
// count across zero and back within a tick, and a request at each crossing
// would make the cursor blink; a warp sent ahead of the hide would show the
// cursor at its new place.
#pragma once

#include <string>

namespace platform::live {

// Opens the link the pointer goes through; needs the QGuiApplication. Returns
// why it could not, or an empty string.
std::string StartPointer(bool throughShell);

// Asks where the pointer is, at the start of a tick. Every read of the
// pointer in the tick takes this one answer, so the scene sees one pointer
// per tick and the tick waits on the X server once for all of them.
void AskPointer();

// Sends what the scene asked of the pointer since the last commit: hide,
// the new box, warp, release, show. Sends nothing when nothing changed.
// The requests wait in the X connection for the caller's Flush, so that a
// tick writes to the server once. The pointer read since AskPointer is
// forgotten: the next tick asks again.
void CommitPointer();

// Frees a confined pointer and shows a hidden one, and closes the link, for
// when the program ends.
void ReleasePointer();

}  // namespace platform::live

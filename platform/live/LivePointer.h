// The real pointer: read, warped, confined and hidden on the whole screen
// through a link chosen once at start: the X server, or korvex's GNOME Shell
// extension on a GNOME Wayland session.
//
// CommitPointer sends what changed in the scene's wish once per tick, in one
// go and in an order that never shows the cursor where it should not be: a
// warp sent ahead of the hide would show the cursor at its new place.
#pragma once

#include <string>

#include "platform/Frame.h"

namespace platform::live {

// Opens the link the pointer goes through; needs the QGuiApplication. Returns
// why it could not, or an empty string.
std::string StartPointer(bool throughShell);

// Asks where the pointer is, at the start of a tick, without waiting: the
// question shares its wait with the tick's others.
void AskPointer();
// Where the pointer is, in screen pixels, from the answer to AskPointer;
// (0, 0) when the link could not tell.
TPoint ReadPointer();

// Sends what changed in the wish since the last commit: hide, the new box,
// warp, release, show. Sends nothing when nothing changed. The requests
// wait in the X connection for the caller's Flush, so that a tick writes to
// the server once.
void CommitPointer(const TPointerWish& wish);

// Frees a confined pointer and shows a hidden one, and closes the link, for
// when the program ends.
void ReleasePointer();

}  // namespace platform::live

// On Windows a ClipCursor rectangle outlives the process that set it, so
// every way out the program controls frees the pointer first.
#pragma once

// Ends any confinement of the pointer.
void ReleasePointer();

// Frees the pointer on console control events (when the process has a
// console), on an unhandled exception and on std::terminate. Session ends
// reach the overlay as WM_ENDSESSION; its handler calls ReleasePointer.
void GuardPointerOnExit();

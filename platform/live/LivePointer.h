// The real pointer: read and warped, confined by XFixes pointer barriers
// (which leave every click where the pointer is) and hidden on the whole
// screen by XFixes while the display count is below 0.
#pragma once

namespace platform::live {

// Frees a confined pointer and shows a hidden one, for when the program ends.
void ReleasePointer();

}  // namespace platform::live

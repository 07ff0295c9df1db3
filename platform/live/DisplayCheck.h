// Whether an X11 display the program can run on is there, asked before Qt
// starts: without one Qt aborts with a core dump instead of saying why.
#pragma once

#include <string>

namespace platform::live {

// Points Qt at X11 (through XWayland in a Wayland session) and checks the
// display. Returns why the program cannot run, or an empty string.
std::string PrepareX11Display();

}  // namespace platform::live

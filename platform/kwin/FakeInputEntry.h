// KWin lets a program use its fake input only when the program's desktop
// entry asks for it: an entry whose Exec is the program's own file, with
// X-KDE-Wayland-Interfaces naming the protocol. The package ships one for
// the installed korvex; any other korvex writes its own.
#pragma once

#include <string>

namespace platform::kwin {

// The entry's text for the program at that path.
std::string FakeInputEntryText(const std::string& program);

// Writes the entry for this program among the person's applications and
// has KDE index it. False, and why in problem, when it cannot be written.
bool WriteFakeInputEntry(std::string& problem);

}  // namespace platform::kwin

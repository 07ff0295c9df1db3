// Korvex's GNOME Shell extension, as seen from the session bus: where it
// lives, and whether it is there to take the pointer for us.
#pragma once

#include <string>

#include "gnome-shell/ExtensionIdentity.h"

namespace platform::x11 {

inline constexpr char kShellService[] = "org.gnome.Shell";

// What GNOME Shell says of the extension.
enum class TExtensionState {
  // The shell did not answer.
  Unknown,
  // The shell knows of no such extension: not installed, or installed after
  // the session began.
  Missing,
  Active,
  // Installed, and turned off or never turned on.
  Off,
  // Made for other versions of GNOME Shell.
  OutOfDate,
  // Failed to load or to start; the shell's words in TExtensionInfo::Error.
  Failed,
};

struct TExtensionInfo {
  TExtensionState State = TExtensionState::Unknown;
  std::string Error;
};

// The extension's Version property and what the shell says of it, or 0 and
// Unknown when nothing answers; the shell's major version, or 0.
struct TExtensionAnswer {
  unsigned Version = 0;
  TExtensionInfo Info;
  unsigned ShellMajor = 0;
};

// Asked once, before Qt starts, on a connection of its own that it closes
// again.
TExtensionAnswer AskShellExtension();

}  // namespace platform::x11

// Korvex's GNOME Shell extension, as seen from the session bus: where it
// lives, and whether it is there to take the pointer for us.
#pragma once

namespace platform::live {

inline constexpr char kShellService[] = "org.gnome.Shell";
inline constexpr char kExtensionPath[] = "/org/gnome/Shell/Extensions/Korvex";
inline constexpr char kExtensionInterface[] = "org.gnome.Shell.Extensions.Korvex";
// The version of the interface this korvex speaks.
constexpr unsigned kExtensionVersion = 1;
inline constexpr char kExtensionUuid[] = "korvex@korvex.example";

// The extension's Version property, or 0 when nothing answers. Asked once,
// before Qt starts, on a connection of its own that it closes again.
unsigned ShellExtensionVersion();

}  // namespace platform::live

// The command line of korvex-sim.
#pragma once

#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>

#include "SimInput.h"
#include "platform/Geometry.h"

namespace korvex::sim {

struct TRunOptions {
  TScreenSize Screen{1024, 768};
  // Unset: the desktop is the screen and follows it.
  std::optional<platform::TRect> Desktop;
  int64_t Ticks = 200;
  // "-" is standard input; unset, the pointer rests at the screen's centre.
  std::optional<std::string> PointerFile;
  // "-" is standard output.
  std::optional<std::string> TraceFile;
  std::optional<std::string> FramesDir;
};

// Throws TBadInput naming the option at fault.
TRunOptions ParseRunOptions(const QStringList& arguments);

// Whether the desktop reaches every pixel of a screen of that size.
bool DesktopContains(const platform::TRect& desktop, TScreenSize screen);

}  // namespace korvex::sim

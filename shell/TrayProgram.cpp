#include "shell/TrayProgram.h"

#include <utility>

TTrayProgram::TTrayProgram(std::function<void()> stop) : Stop(std::move(stop)) {
  // korvex-tray writes only when Stop Korvex is chosen; it ends by itself
  // where there is no tray.
  Tray.Start({"korvex-tray"}, [this](bool line) {
    if (line) Stop();
  });
}

// The system-tray item as korvex sees it: korvex-tray, started beside korvex
// once the overlay shows and gone with it. The item is a convenience: where
// there is no tray, or no korvex-tray, korvex runs on without a word.
#pragma once

#include <functional>

#include "shell/HelperChild.h"

class TTrayProgram {
 public:
  // Shows the item while a tray is there; stop runs when the person chooses
  // Stop Korvex in its menu.
  explicit TTrayProgram(std::function<void()> stop);

 private:
  std::function<void()> Stop;
  THelperChild Tray;
};

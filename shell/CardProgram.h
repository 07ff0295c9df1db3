// The title card as korvex sees it: korvex-card, started beside korvex and
// ended by it. Where the card cannot be shown, korvex says so and the
// overlay still comes once the card's time would have been up.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <functional>

#include "shell/HelperChild.h"

class TCardProgram {
 public:
  // Shows the card with its top-left corner at (x, y), in pixels `scale`
  // times the screen's, drawn that much larger; timeUp runs once, when the
  // card's time is up.
  TCardProgram(int x, int y, int scale, std::function<void()> timeUp);
  TCardProgram(const TCardProgram&) = delete;
  TCardProgram& operator=(const TCardProgram&) = delete;

  // Takes the card off the screen: korvex-card ends once its input closes.
  void Close();

 private:
  // Starts korvex-card; false, with a line said, where it cannot start.
  bool Start(int x, int y, int scale);
  // What korvex-card wrote, or its end.
  void Heard(bool line);
  void Finish();

  std::function<void()> TimeUp;
  // Ended, if it still shows, when the card program goes.
  THelperChild Card;
  // Stands in for the card's own time where it does not show.
  QTimer Stand;
  QElapsedTimer Started;
};

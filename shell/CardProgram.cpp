/*
 * Runs the title card in a helper process and calls TimeUp once: when the helper writes something,
 * or when the Stand timer runs out after the helper failed to start or ended early.
 */
#include "shell/CardProgram.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "shell/Timing.h"

TCardProgram::TCardProgram(int x, int y, int scale, std::function<void()> timeUp) : TimeUp(std::move(timeUp)) {
  Started.start();
  Stand.setSingleShot(true);
  QObject::connect(&Stand, &QTimer::timeout, [this] { Finish(); });
  if (!Start(x, y, scale)) Stand.start(kCardMs);
}

bool TCardProgram::Start(int x, int y, int scale) {
  const std::string problem = Card.Start({"korvex-card", std::to_string(x), std::to_string(y), std::to_string(scale)},
                                         [this](bool line) { Heard(line); });
  if (problem.empty()) return true;
  std::fprintf(stderr, "korvex: the title card cannot be shown: %s\n", problem.c_str());
  return false;
}

void TCardProgram::Heard(bool line) {
  if (line) return Finish();
  if (TimeUp && !Stand.isActive()) {
    std::fputs("korvex: the title card ended before its time\n", stderr);
    // Waits out only the rest of the card's time: an end after 300 ms leaves kCardMs - 300, and
    // one past kCardMs gives 0, so Finish runs from the next event loop pass.
    Stand.start(static_cast<int>(std::max<qint64>(0, kCardMs - Started.elapsed())));
  }
}

void TCardProgram::Finish() {
  if (!TimeUp) return;
  // Cleared first: what it runs may close the card.
  const std::function<void()> timeUp = std::exchange(TimeUp, nullptr);
  timeUp();
}

void TCardProgram::Close() { Card.CloseInput(); }

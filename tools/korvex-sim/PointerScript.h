// The scripted user: pointer moves and screen changes, each due just before
// a given tick.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SimInput.h"

namespace korvex::sim {

struct TScriptStep {
  enum TKind { Move, Screen };
  int64_t Tick;
  TKind Kind;
  // The pointer's target for a move, the new screen size for a screen change.
  int32_t A;
  int32_t B;
  // Where the step was written, for messages.
  int64_t Line;
};

struct TPointerScript {
  std::string Name;
  // In file order; ticks never decrease.
  std::vector<TScriptStep> Steps;
};

// Reads the whole script ("-" is standard input) before anything runs.
// Throws TBadInput naming the file and line of the first fault.
TPointerScript ReadPointerScript(const std::string& path);

}  // namespace korvex::sim

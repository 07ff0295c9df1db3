// Outputs that would land on each other or on the script: found before
// anything is written, not when a frame or the finished trace replaces
// what an earlier write put there.
#pragma once

#include "RunOptions.h"

namespace korvex::sim {

// Throws TBadInput naming both options when the trace, the frames and the
// pointer script are not apart.
void CheckOutputsApart(const TRunOptions& options);

}  // namespace korvex::sim

// A frame drawn at a desktop's scale: where one of its logical pixels takes
// several of the screen's, each figure is drawn as large again with the
// screen's every pixel, not stretched afterwards.
#pragma once

#include "platform/Frame.h"

namespace platform {

// The frame's figures in pixels `scale` times smaller: their points, boxes,
// clips and pens, each rounded to the nearest of those pixels (exact at a
// whole scale). The pointer's wish is left as it is.
void ScaleFigures(TFrame& frame, double scale);

}  // namespace platform

// The figures painted by the platform's own canvas (QPainter on Linux, GDI
// on Windows) onto an image of their own, read back pixel by pixel.
#pragma once

#include <vector>

#include "platform/Figure.h"

namespace korvex::test {

// The image's pixels, row after row, after the figures are painted in
// order over the background.
std::vector<platform::TColor> PaintOnCanvas(const std::vector<platform::TFigure>& figures, int width, int height,
                                            platform::TColor background);

}  // namespace korvex::test

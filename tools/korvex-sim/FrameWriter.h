// The frames: one PNG per tick of the screen as the user sees it, the
// overlay's surface inside the window's shape over a desktop pattern.
#pragma once

#include <QImage>
#include <QPainter>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "SimInput.h"
#include "platform/Frame.h"
#include "platform/Regions.h"
#include "platform/qt/QtCanvas.h"

namespace korvex::sim {

// Screens larger than this are refused for frames: a frame of that size
// already takes a quarter of a gigabyte.
inline constexpr int64_t kMaxFramePixels = int64_t{8192} * 8192;

// The file name of frame `tick`, without its directory.
std::string FrameName(int64_t tick);
// Whether `name` is the file name of one of the frames of ticks 0 to `ticks`.
bool IsFrameName(std::string_view name, int64_t ticks);

class TFrameWriter {
 public:
  // Makes the directory before the run starts, or throws TBadInput; so does
  // anything but a file standing where one of the frames of ticks 0 to
  // `ticks` goes. The overlay is as large as the screen at its creation and
  // keeps that size.
  TFrameWriter(const std::string& dir, int64_t ticks, TScreenSize overlay);

  // Writes frame `tick` of a screen of that size: the overlay in the form
  // colour with the frame's figures painted on it (none at the overlay's
  // creation), showing through `windowShape`. Throws TRunFailure.
  void WriteFrame(int64_t tick, const platform::TFrame* painted, platform::TRegion windowShape, TScreenSize screen);

 private:
  void PaintDesktop(TScreenSize screen);

  std::string dir_;
  QImage overlay_;
  // The figures painted so far, copied where they come again.
  platform::TFigureCache figures_;
  // The desktop pattern at the current screen size.
  QImage desktop_;
};

}  // namespace korvex::sim

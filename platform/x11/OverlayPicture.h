// What of the overlay shows and takes clicks, carried out on a window of its
// own in one window model. Requests wait in korvex's connection for the
// caller's flush.
#pragma once

#include <QColor>
#include <QRegion>
#include <memory>

#include "platform/Frame.h"
#include "platform/x11/OverlaySurface.h"
#include "platform/x11/Session.h"

namespace platform::x11 {

class TOverlayPicture {
 public:
  virtual ~TOverlayPicture() = default;

  // The window, not yet shown when the picture is made: what it shows
  // before the first frame is already set.
  virtual TOverlaySurface& Surface() = 0;
  // Carries out what the frame changes on the window. The shape is the
  // frame's, within the window.
  virtual void Show(const TFrame& frame, const QRegion& shape) = 0;
};

// The model for the screen as it is: translucent where a compositing
// manager blends each window's pixels, shaped elsewhere.
TWindowModel ModelFor(bool composited);

// The shape sending matters where a compositor blends the window.
std::unique_ptr<TOverlayPicture> MakeOverlayPicture(TWindowModel model, TShapeSending shapeSending,
                                                    const QColor& background);

}  // namespace platform::x11

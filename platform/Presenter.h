// What the overlay's timer drives on a live desktop: the tick's input read
// from it, and each frame carried out on it.
#pragma once

#include "platform/Frame.h"

namespace platform {

class TPresenter {
 public:
  virtual ~TPresenter() = default;

  // Asks the tick's questions without waiting for the answers, so that they
  // share their wait with the caller's own.
  virtual void Ask() = 0;
  virtual TTickInput ReadInput() = 0;
  // The overlay's start: the pointer as the scene's first frame wants it,
  // and the window shown, still showing only what it shows before a frame.
  virtual void Start(const TFrame& first) = 0;
  // Shape, sound, pointer and pixels of one frame.
  virtual void Present(const TFrame& frame) = 0;
};

}  // namespace platform

/*
 * Times each press from the first update that sees Esc down.
 */
#include "shell/EscapeHold.h"

bool TEscapeHold::Update(bool down, Clock::time_point now) {
  if (!down) {
    downSince_.reset();
    return false;
  }
  if (!downSince_) downSince_ = now;
  return now - *downSince_ >= kHoldTime;
}

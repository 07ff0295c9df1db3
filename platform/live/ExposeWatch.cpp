#include "platform/live/ExposeWatch.h"

#include <xcb/xcb.h>

#include <utility>

namespace platform::live {

TExposeWatch::TExposeWatch(unsigned window, TExposed exposed, TAnswered answered)
    : window_(window), exposed_(std::move(exposed)), answered_(std::move(answered)) {}

bool TExposeWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7F) != XCB_EXPOSE) return false;
  const auto* expose = reinterpret_cast<const xcb_expose_event_t*>(event);
  if (expose->window != window_) return false;
  // Every rectangle of a series comes from the same request.
  if (answered_ && answered_(event->full_sequence)) return true;
  pending_ += QRect(expose->x, expose->y, expose->width, expose->height);
  // A count of 0 ends the series: no more of this window's rectangles follow.
  if (expose->count == 0) {
    const QRegion exposed = std::exchange(pending_, QRegion());
    exposed_(exposed);
  }
  // Qt still hears it, and keeps its own idea of whether the window shows.
  return false;
}

}  // namespace platform::live

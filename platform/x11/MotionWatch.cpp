/*
 * Turns XInput's raw motion events into calls of moved_. The constructor looks up the extension's
 * opcode, installs an event filter and selects the events on the root window; the destructor
 * undoes the last two. The filter only starts a timer of zero length, and the timer makes the
 * call, so events that arrive while it is pending add no further calls.
 */
#include "platform/x11/MotionWatch.h"

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/x11/XDisplay.h"

namespace platform::x11 {

TMotionWatch::TMotionWatch(std::function<void()> moved) : moved_(std::move(moved)) {
  xcb_connection_t* c = QtConnection();
  if (c == nullptr) return;
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &xcb_input_id);
  if (extension == nullptr || extension->present == 0) return;
  opcode_ = extension->major_opcode;
  call_.setSingleShot(true);
  call_.setInterval(0);
  QObject::connect(&call_, &QTimer::timeout, [this] { moved_(); });
  QCoreApplication::instance()->installNativeEventFilter(this);
  Select(true);
}

TMotionWatch::~TMotionWatch() {
  // Zero means the constructor returned early, with no filter installed and no events selected.
  if (opcode_ == 0) return;
  Select(false);
  QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool TMotionWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_ge_generic_event_t*>(message);
  // Events of this generic kind come from several extensions, and event_type has a meaning only
  // within one of them, so the opcode must match as well.
  if ((event->response_type & 0x7F) != XCB_GE_GENERIC || event->extension != opcode_ ||
      event->event_type != XCB_INPUT_RAW_MOTION) {
    return false;
  }
  if (!call_.isActive()) call_.start();
  // True ends the event's way here, so Qt does not handle it.
  return true;
}

// The server sends raw events from the device that moved, a slave device:
// they are selected for all devices, where Qt selects events of its own on
// the root window, which are kept.
void TMotionWatch::Select(bool raw) {
  xcb_connection_t* c = QtConnection();
  const xcb_window_t root = RootWindow();
  xcb_input_xi_get_selected_events_reply_t* selected =
      xcb_input_xi_get_selected_events_reply(c, xcb_input_xi_get_selected_events(c, root), nullptr);
  // One empty word is enough for the raw motion bit when nothing is selected for all devices yet.
  std::vector<uint32_t> words(1, 0);
  if (selected != nullptr) {
    for (auto it = xcb_input_xi_get_selected_events_masks_iterator(selected); it.rem > 0;
         xcb_input_event_mask_next(&it)) {
      // Selections are kept per device and the request below replaces only the one it names, so
      // other devices' masks stay as they are without being copied.
      if (it.data->deviceid != XCB_INPUT_DEVICE_ALL) continue;
      const uint32_t* mask = xcb_input_event_mask_mask(it.data);
      words.assign(mask, mask + std::max<uint16_t>(it.data->mask_len, 1));
    }
    std::free(selected);
  }
  if (raw) {
    words[0] |= XCB_INPUT_XI_EVENT_MASK_RAW_MOTION;
  } else {
    // Only this bit is cleared; the rest of the mask goes back to the server as it was read.
    words[0] &= ~uint32_t{XCB_INPUT_XI_EVENT_MASK_RAW_MOTION};
  }
  // The request takes a header followed by its words of mask.
  std::vector<uint32_t> request(1 + words.size());
  // The length counts 32-bit words, not bytes. The header fills exactly the first word of the
  // request, so the mask follows it without a gap, as the request expects.
  const xcb_input_event_mask_t header{XCB_INPUT_DEVICE_ALL, static_cast<uint16_t>(words.size())};
  static_assert(sizeof header == sizeof(uint32_t));
  std::memcpy(request.data(), &header, sizeof header);
  std::copy(words.begin(), words.end(), request.begin() + 1);
  xcb_input_xi_select_events(c, root, 1, reinterpret_cast<const xcb_input_event_mask_t*>(request.data()));
  xcb_flush(c);
}

}  // namespace platform::x11

/*
 * Hears on Qt's connection when top-level windows are mapped or restacked, and raises the kept
 * windows again when a foreign one may cover them. The constructor selects those events on the
 * root window and installs the event filter that judges them. Raise restacks every kept window and
 * starts a cooldown; covering noticed meanwhile only sets pending_, which the timer's end answers.
 */
#include "platform/x11/KeepOnTop.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>

#include "platform/x11/XDisplay.h"

namespace platform::x11 {
namespace {

constexpr int kRaiseCooldownMs = 50;

void ListenToTopLevels() {
  xcb_connection_t* c = QtConnection();
  const xcb_window_t root = RootWindow();
  // The event mask is per client: keep what Qt already asked for on the root.
  auto* attributes = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, root), nullptr);
  const uint32_t mask = (attributes != nullptr ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  std::free(attributes);
  xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(c);
}

}  // namespace

TKeepOnTop::TKeepOnTop(QWindow& window) : windows_{static_cast<unsigned>(window.winId())} {
  cooldown_.setSingleShot(true);
  cooldown_.setInterval(kRaiseCooldownMs);
  QObject::connect(&cooldown_, &QTimer::timeout, [this] {
    // However many events came during the cooldown, they get one raise here, which starts the
    // cooldown again.
    if (pending_) Raise();
  });
  ListenToTopLevels();
  QCoreApplication::instance()->installNativeEventFilter(this);
}

TKeepOnTop::~TKeepOnTop() { QCoreApplication::instance()->removeNativeEventFilter(this); }

// The list runs from the bottom up, so a window put in front ends up lowest, and the constructor's
// window stays last: adding a and then b gives b, a, window.
void TKeepOnTop::KeepAlso(unsigned window) { windows_.insert(windows_.begin(), window); }

bool TKeepOnTop::Ours(unsigned window) const {
  return std::find(windows_.begin(), windows_.end(), window) != windows_.end();
}

bool TKeepOnTop::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit only marks an event sent by another client, so it is masked off before comparing
  // types.
  const uint8_t type = event->response_type & 0x7F;
  bool covered = false;
  if (type == XCB_MAP_NOTIFY) {
    const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
    covered = map->event == RootWindow() && !Ours(map->window);
  } else if (type == XCB_CONFIGURE_NOTIFY) {
    const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
    // above_sibling is the window directly beneath the configured one. Our own windows are left
    // out, or each raise would set off the next.
    covered = configure->event == RootWindow() && !Ours(configure->window) && Ours(configure->above_sibling);
  }
  if (covered) {
    if (cooldown_.isActive()) {
      pending_ = true;
    } else {
      Raise();
    }
  }
  return false;
}

void TKeepOnTop::Raise() {
  pending_ = false;
  xcb_connection_t* c = QtConnection();
  const uint32_t above = XCB_STACK_MODE_ABOVE;
  // Each request puts its window on top of the whole stack, so the last in the list ends up
  // highest.
  for (const unsigned window : windows_) xcb_configure_window(c, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
  xcb_flush(c);
  cooldown_.start();
}

}  // namespace platform::x11

#include "platform/x11/ClicksOnly.h"

#include <xcb/xinput.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/x11/XDisplay.h"

namespace platform::x11 {
namespace {

constexpr uint32_t kCoreUnwanted = XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_BUTTON_MOTION |
                                   XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW | XCB_EVENT_MASK_EXPOSURE;
constexpr uint32_t kXiMoves =
    XCB_INPUT_XI_EVENT_MASK_MOTION | XCB_INPUT_XI_EVENT_MASK_ENTER | XCB_INPUT_XI_EVENT_MASK_LEAVE;

// Qt takes the pointer through XInput 2, and a client that selects an event
// there gets no core event of that kind: the moves are taken out of both.
void DropCoreUnwanted(xcb_connection_t* c, xcb_window_t window) {
  xcb_get_window_attributes_reply_t* attributes =
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
  if (attributes == nullptr) return;
  const uint32_t mask = attributes->your_event_mask & ~kCoreUnwanted;
  std::free(attributes);
  xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &mask);
}

void DropXiMoves(xcb_connection_t* c, xcb_window_t window) {
  xcb_input_xi_get_selected_events_reply_t* selected =
      xcb_input_xi_get_selected_events_reply(c, xcb_input_xi_get_selected_events(c, window), nullptr);
  if (selected == nullptr) return;
  // The same selections, one per device, less the moves: each is a header
  // followed by its words of mask, as the request takes them.
  std::vector<uint32_t> masks;
  for (auto it = xcb_input_xi_get_selected_events_masks_iterator(selected); it.rem > 0;
       xcb_input_event_mask_next(&it)) {
    const xcb_input_event_mask_t* m = it.data;
    const uint32_t* words = xcb_input_event_mask_mask(m);
    xcb_input_event_mask_t header = *m;
    masks.push_back(0);
    static_assert(sizeof header == sizeof(uint32_t));
    std::memcpy(&masks.back(), &header, sizeof header);
    for (uint16_t w = 0; w < m->mask_len; ++w) masks.push_back(w == 0 ? words[w] & ~kXiMoves : words[w]);
  }
  const uint16_t count = selected->num_masks;
  std::free(selected);
  if (count == 0) return;
  xcb_input_xi_select_events(c, window, count, reinterpret_cast<const xcb_input_event_mask_t*>(masks.data()));
}

}  // namespace

void TakeClicksOnly(xcb_window_t window) {
  xcb_connection_t* c = QtConnection();
  if (c == nullptr) return;
  DropXiMoves(c, window);
  DropCoreUnwanted(c, window);
  // Qt hears the pointer cross into and out of the root window, which it
  // does at every edge of the overlay's shape.
  DropCoreUnwanted(c, RootWindow());
}

}  // namespace platform::x11

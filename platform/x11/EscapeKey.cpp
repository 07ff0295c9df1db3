/*
 * Tells whether Esc is held by asking the X server for the state of the whole keyboard, so no key
 * event or focus is needed. The keycodes that type Esc are looked up on the first call that has a
 * connection and kept for later ones. A request that fails counts as not pressed.
 */
#include "platform/EscapeKey.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <vector>

#include "platform/x11/XDisplay.h"

namespace platform {

namespace {

constexpr xcb_keysym_t kEscapeKeysym = 0xff1b;

// The keycodes that type Esc in the server's keyboard mapping.
std::vector<xcb_keycode_t> EscapeKeycodes(xcb_connection_t* c) {
  std::vector<xcb_keycode_t> keycodes;
  const xcb_setup_t* setup = xcb_get_setup(c);
  // At most 248 keycodes (8 to 255): the count fits the request's byte.
  const auto count = static_cast<uint8_t>(setup->max_keycode - setup->min_keycode + 1);
  xcb_get_keyboard_mapping_reply_t* reply =
      xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, count), nullptr);
  if (reply == nullptr) return keycodes;
  const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(reply);
  const int perKeycode = reply->keysyms_per_keycode;
  for (int k = 0; k < count; ++k) {
    for (int i = 0; i < perKeycode; ++i) {
      // The keysyms lie in rows of perKeycode, one row per keycode: with 7 in a row, index 15 is
      // in row 2 and belongs to min_keycode + 2. The break lists a keycode once even if several of
      // its levels type Esc.
      if (keysyms[k * perKeycode + i] == kEscapeKeysym) {
        keycodes.push_back(static_cast<xcb_keycode_t>(setup->min_keycode + k));
        break;
      }
    }
  }
  std::free(reply);
  return keycodes;
}

}  // namespace

bool EscapeDown() {
  xcb_connection_t* c = x11::Connection();
  if (c == nullptr) return false;
  static const std::vector<xcb_keycode_t> keycodes = EscapeKeycodes(c);
  xcb_query_keymap_reply_t* keymap = xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr);
  if (keymap == nullptr) return false;
  bool down = false;
  // The keymap holds one bit per keycode, eight to a byte: keycode 9 is bit 1 of byte 1.
  for (const xcb_keycode_t k : keycodes) down = down || (keymap->keys[k / 8] >> (k % 8) & 1) != 0;
  std::free(keymap);
  return down;
}

}  // namespace platform

#include "platform/x11/ClickWindow.h"

#include <xcb/shape.h>
#include <xcb/xcb_cursor.h>

#include "platform/x11/ScreenGeometry.h"
#include "platform/x11/ShapeRequest.h"
#include "platform/x11/XDisplay.h"

namespace platform::x11 {
namespace {

// The desktop's cross-hair, as the overlay's own window shows it.
xcb_cursor_t CrossHair(xcb_connection_t* c) {
  auto it = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int i = 0; i < ScreenNumber() && it.rem > 1; ++i) xcb_screen_next(&it);
  xcb_cursor_context_t* context = nullptr;
  if (xcb_cursor_context_new(c, it.data, &context) < 0) return XCB_NONE;
  const xcb_cursor_t cursor = xcb_cursor_load_cursor(context, "crosshair");
  xcb_cursor_context_free(context);
  return cursor;
}

}  // namespace

TClickWindow::TClickWindow() {
  // On Qt's connection, where the clicks it takes wake nothing but Qt's
  // reader, which drops them: the window is no window of Qt's.
  xcb_connection_t* c = QtConnection();
  if (c == nullptr) return;
  cursor_ = CrossHair(c);
  window_ = xcb_generate_id(c);
  const TPoint origin = ScreenOrigin();
  // Taking presses and releases keeps them from the root window, where a
  // window manager would open its menu.
  const uint32_t values[] = {1, XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE, cursor_};
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window_, RootWindow(), static_cast<int16_t>(origin.X),
                    static_cast<int16_t>(origin.Y), static_cast<uint16_t>(ScreenWidth()),
                    static_cast<uint16_t>(ScreenHeight()), 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                    XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK | XCB_CW_CURSOR, values);
  // Named for those who list the windows.
  constexpr char kClass[] = "korvex-clicks\0Korvex";
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof kClass, kClass);
  // Mapped, it would take every click until its shape came.
  xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED, window_, 0, 0, 0, nullptr);
  xcb_map_window(c, window_);
  // Korvex's own connection names the window from now on.
  Sync(c);
}

TClickWindow::~TClickWindow() {
  xcb_connection_t* c = QtConnection();
  if (c == nullptr || window_ == XCB_NONE) return;
  xcb_destroy_window(c, window_);
  if (cursor_ != XCB_NONE) xcb_free_cursor(c, cursor_);
  xcb_flush(c);
}

void TClickWindow::TakeClicks(const QRegion& shape) {
  if (window_ != XCB_NONE) SendShape(window_, XCB_SHAPE_SK_INPUT, shape);
}

}  // namespace platform::x11

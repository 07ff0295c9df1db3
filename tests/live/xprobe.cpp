// A small X client for the live tests: it reports what a user would see and
// feel on the display (windows and their stacking, a window's shape, pixels,
// the pointer, whether the cursor is drawn, the input focus), what a
// program draws, keeps a window of its own to receive clicks, and closes
// windows.
#include <xcb/damage.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <poll.h>
#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

xcb_connection_t* C = nullptr;
xcb_screen_t* Screen = nullptr;

template <typename Reply>
struct Owned {
  Reply* p;
  explicit Owned(Reply* reply) : p(reply) {}
  ~Owned() { std::free(p); }
  Reply* operator->() const { return p; }
  explicit operator bool() const { return p != nullptr; }
};

int Arg(char** argv, int i) { return static_cast<int>(std::strtol(argv[i], nullptr, 0)); }

// The program a window belongs to: the instance part of its WM_CLASS.
std::string ClassOf(xcb_window_t w) {
  Owned reply(
      xcb_get_property_reply(C, xcb_get_property(C, 0, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr));
  if (!reply) return "";
  return std::string(static_cast<const char*>(xcb_get_property_value(reply.p)),
                     strnlen(static_cast<const char*>(xcb_get_property_value(reply.p)),
                             static_cast<size_t>(xcb_get_property_value_length(reply.p))));
}

// Mutter 48 draws window frames through a client of its own, whose frame
// windows carry a WM_CLASS of their own around the program's window.
bool IsFrame(xcb_window_t w) { return ClassOf(w) == "mutter-x11-frames"; }

// The window a program made inside a top-level window: the top-level itself,
// or, under a window manager, the first window in its frame with a WM_CLASS.
xcb_window_t ClientOf(xcb_window_t top) {
  std::vector<xcb_window_t> level{top};
  for (int depth = 0; depth < 4 && !level.empty(); ++depth) {
    std::vector<xcb_window_t> next;
    for (xcb_window_t w : level) {
      if (!ClassOf(w).empty() && !IsFrame(w)) return w;
      Owned tree(xcb_query_tree_reply(C, xcb_query_tree(C, w), nullptr));
      if (!tree) continue;
      const xcb_window_t* children = xcb_query_tree_children(tree.p);
      next.insert(next.end(), children, children + xcb_query_tree_children_length(tree.p));
    }
    level = std::move(next);
  }
  return top;
}

// Top-level windows from the bottom of the stack to the top, each as the
// window its program made: where it lies on the screen, whether it shows,
// and whether it passes by the window manager.
int Tree() {
  Owned tree(xcb_query_tree_reply(C, xcb_query_tree(C, Screen->root), nullptr));
  const xcb_window_t* children = xcb_query_tree_children(tree.p);
  for (int i = 0; i < xcb_query_tree_children_length(tree.p); ++i) {
    const xcb_window_t top = children[i];
    const xcb_window_t w = ClientOf(top);
    Owned g(xcb_get_geometry_reply(C, xcb_get_geometry(C, w), nullptr));
    Owned at(xcb_translate_coordinates_reply(C, xcb_translate_coordinates(C, w, Screen->root, 0, 0), nullptr));
    Owned a(xcb_get_window_attributes_reply(C, xcb_get_window_attributes(C, top), nullptr));
    Owned ca(xcb_get_window_attributes_reply(C, xcb_get_window_attributes(C, w), nullptr));
    if (!g || !at || !a || !ca) continue;
    const bool viewable = a->map_state == XCB_MAP_STATE_VIEWABLE && ca->map_state == XCB_MAP_STATE_VIEWABLE;
    std::printf("0x%x %d %d %d %d %d %d %s\n", w, at->dst_x, at->dst_y, g->width, g->height, viewable,
                a->override_redirect, ClassOf(w).c_str());
  }
  return 0;
}

// For each point: whether it lies in the window's bounding or input shape.
int Shape(int argc, char** argv, xcb_shape_kind_t kind) {
  const auto w = static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0));
  Owned reply(xcb_shape_get_rectangles_reply(C, xcb_shape_get_rectangles(C, w, kind), nullptr));
  if (!reply) return 1;
  const xcb_rectangle_t* rects = xcb_shape_get_rectangles_rectangles(reply.p);
  const int n = xcb_shape_get_rectangles_rectangles_length(reply.p);
  for (int i = 3; i + 1 < argc; i += 2) {
    const int x = Arg(argv, i);
    const int y = Arg(argv, i + 1);
    bool inside = false;
    for (int r = 0; r < n && !inside; ++r) {
      inside =
          x >= rects[r].x && x < rects[r].x + rects[r].width && y >= rects[r].y && y < rects[r].y + rects[r].height;
    }
    std::printf("%d%s", inside ? 1 : 0, i + 3 < argc ? " " : "\n");
  }
  return 0;
}

// The pixels of a box of a window, as the window holds them: under a
// compositor too, where they reach the screen only later.
std::vector<uint32_t> WindowBox(xcb_window_t w, int x, int y, int width, int height) {
  Owned image(xcb_get_image_reply(
      C,
      xcb_get_image(C, XCB_IMAGE_FORMAT_Z_PIXMAP, w, static_cast<int16_t>(x), static_cast<int16_t>(y),
                    static_cast<uint16_t>(width), static_cast<uint16_t>(height), ~0u),
      nullptr));
  std::vector<uint32_t> pixels;
  if (!image || xcb_get_image_data_length(image.p) != width * height * 4) return pixels;
  const auto* data = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image.p));
  pixels.assign(data, data + width * height);
  for (uint32_t& p : pixels) p &= 0xFFFFFF;
  return pixels;
}

std::vector<uint32_t> ScreenBox(int x, int y, int w, int h) { return WindowBox(Screen->root, x, y, w, h); }

// How many pixels of the box have the colour.
int Count(char** argv) {
  const uint32_t colour = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 16));
  const int w = Arg(argv, 5);
  const int h = Arg(argv, 6);
  int count = 0;
  for (uint32_t p : ScreenBox(Arg(argv, 3), Arg(argv, 4), w, h)) count += p == colour;
  std::printf("%d\n", count);
  return 0;
}

// How many pixels of each colour the screen shows in the box.
int Colours(char** argv) {
  std::map<uint32_t, int> counts;
  for (uint32_t p : ScreenBox(Arg(argv, 2), Arg(argv, 3), Arg(argv, 4), Arg(argv, 5))) ++counts[p];
  for (const auto& [colour, count] : counts) std::printf("%06x %d\n", colour, count);
  return 0;
}

int Pointer() {
  Owned p(xcb_query_pointer_reply(C, xcb_query_pointer(C, Screen->root), nullptr));
  if (!p) return 1;
  std::printf("%d %d\n", p->root_x, p->root_y);
  return 0;
}

// The events every client together asks the server to send about a window.
int EventMasks(char** argv) {
  const auto window = static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0));
  Owned a(xcb_get_window_attributes_reply(C, xcb_get_window_attributes(C, window), nullptr));
  if (!a) return 1;
  std::printf("0x%x\n", a->all_event_masks);
  return 0;
}

int Focus() {
  Owned f(xcb_get_input_focus_reply(C, xcb_get_input_focus(C), nullptr));
  if (!f) return 1;
  std::printf("0x%x\n", f->focus);
  return 0;
}

timespec Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t;
}

long MillisecondsSince(const timespec& start) {
  const timespec t = Now();
  return (t.tv_sec - start.tv_sec) * 1000 + (t.tv_nsec - start.tv_nsec) / 1000000;
}

uint32_t Be32(const unsigned char* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

// The framebuffer Xvfb writes with -fbdir holds the cursor as drawn; the
// server's own image of the screen never does. Xvfb draws the cursor in
// software: it takes it out of the framebuffer to draw or serve an image
// near it and puts it back only when it next goes idle. So, with the server
// grabbed, two round trips first make sure it went idle once (a reply may
// leave before that, the second request cannot be read before it), then the
// file is read, then the image is asked for; the pixels where the two
// differ around the pointer are the drawn cursor.
// How far around the pointer a drawn cursor's pixels are looked for.
constexpr int kCursorReach = 12;

struct TSample {
  int X;
  int Y;
  int CursorPixels;
};

bool Sample(const char* fbFile, TSample& sample) {
  const int r = kCursorReach;
  xcb_grab_server(C);
  Owned idle(xcb_get_input_focus_reply(C, xcb_get_input_focus(C), nullptr));
  Owned p(xcb_query_pointer_reply(C, xcb_query_pointer(C, Screen->root), nullptr));
  bool ok = static_cast<bool>(p);
  if (ok) {
    const int x0 = std::max(0, p->root_x - r);
    const int y0 = std::max(0, p->root_y - r);
    const int w = std::min<int>(Screen->width_in_pixels, p->root_x + r + 1) - x0;
    const int h = std::min<int>(Screen->height_in_pixels, p->root_y + r + 1) - y0;
    std::ifstream fb(fbFile, std::ios::binary);
    std::vector<unsigned char> header(100);
    fb.read(reinterpret_cast<char*>(header.data()), 100);
    const uint32_t headerSize = Be32(&header[0]);
    const uint32_t bitsPerPixel = Be32(&header[44]);
    const uint32_t bytesPerLine = Be32(&header[48]);
    const uint32_t colours = Be32(&header[76]);
    const std::streamoff pixels0 = headerSize + colours * 12;
    std::vector<uint32_t> drawn(static_cast<size_t>(w * h));
    for (int y = 0; y < h && bitsPerPixel == 32; ++y) {
      fb.seekg(pixels0 + static_cast<std::streamoff>(y0 + y) * bytesPerLine + x0 * 4);
      fb.read(reinterpret_cast<char*>(&drawn[static_cast<size_t>(y * w)]), w * 4);
    }
    const std::vector<uint32_t> served = ScreenBox(x0, y0, w, h);
    ok = fb && bitsPerPixel == 32 && served.size() == drawn.size();
    sample = {p->root_x, p->root_y, 0};
    for (size_t i = 0; ok && i < served.size(); ++i) sample.CursorPixels += (drawn[i] & 0xFFFFFF) != served[i];
  }
  xcb_ungrab_server(C);
  xcb_flush(C);
  return ok;
}

int CursorPixels(char** argv) {
  TSample sample{};
  if (!Sample(argv[2], sample)) return 1;
  std::printf("%d\n", sample.CursorPixels);
  return 0;
}

// Watches the pointer and its cursor every millisecond until killed: a line
// "MS X Y PIXELS" whenever the position, or whether a cursor is drawn,
// changes.
int Watch(char** argv) {
  const timespec started = Now();
  TSample last{-1, -1, -1};
  for (;;) {
    TSample s{};
    if (!Sample(argv[2], s)) return 1;
    if (s.X != last.X || s.Y != last.Y || (s.CursorPixels > 0) != (last.CursorPixels > 0)) {
      std::printf("%ld %d %d %d\n", MillisecondsSince(started), s.X, s.Y, s.CursorPixels);
      std::fflush(stdout);
    }
    last = s;
    usleep(1000);
  }
}

// Waits, for at most 30 s, until the pointer is below the height y.
bool PointerBelow(int y) {
  const timespec started = Now();
  while (MillisecondsSince(started) < 30000) {
    Owned p(xcb_query_pointer_reply(C, xcb_query_pointer(C, Screen->root), nullptr));
    if (!p) return false;
    if (p->root_y > y) return true;
    usleep(2000);
  }
  return false;
}

// Moves of the user's own mouse by (DX, DY), relative, as pointer barriers
// see them, each with the pointer and whether its cursor was drawn just
// before and just after: a line "X0 Y0 DRAWN0 X1 Y1 DRAWN1" a move. With
// BELOW_Y not -1 they start as soon as the pointer is below that height.
// One process, so that nothing comes between the looks and the moves.
int Nudge(int argc, char** argv) {
  const int below = Arg(argv, 3);
  if (below != -1 && !PointerBelow(below)) return 1;
  for (int i = 4; i + 1 < argc; i += 2) {
    TSample before{};
    TSample after{};
    if (!Sample(argv[2], before)) return 1;
    xcb_test_fake_input(C, XCB_MOTION_NOTIFY, 1, XCB_CURRENT_TIME, XCB_NONE, static_cast<int16_t>(Arg(argv, i)),
                        static_cast<int16_t>(Arg(argv, i + 1)), 0);
    if (!Sample(argv[2], after)) return 1;
    std::printf("%d %d %d %d %d %d\n", before.X, before.Y, before.CursorPixels > 0, after.X, after.Y,
                after.CursorPixels > 0);
  }
  return 0;
}

// Gives the root window a cursor, so that Xvfb draws one.
int RootCursor() {
  const xcb_font_t font = xcb_generate_id(C);
  xcb_open_font(C, font, 6, "cursor");
  const xcb_cursor_t cursor = xcb_generate_id(C);
  constexpr uint16_t kLeftPointer = 68;
  xcb_create_glyph_cursor(C, cursor, font, font, kLeftPointer, kLeftPointer + 1, 0, 0, 0, 0xFFFF, 0xFFFF, 0xFFFF);
  xcb_change_window_attributes(C, Screen->root, XCB_CW_CURSOR, &cursor);
  Owned sync(xcb_get_input_focus_reply(C, xcb_get_input_focus(C), nullptr));
  return 0;
}

xcb_atom_t Atom(const char* name) {
  Owned reply(xcb_intern_atom_reply(C, xcb_intern_atom(C, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The window that owns a selection, such as WM_S0 while a window manager
// runs or _NET_WM_CM_S0 while a compositor does; 0x0 when there is none.
int SelectionOwner(char** argv) {
  Owned owner(xcb_get_selection_owner_reply(C, xcb_get_selection_owner(C, Atom(argv[2])), nullptr));
  if (!owner) return 1;
  std::printf("0x%x\n", owner->owner);
  return 0;
}

// A program draws a frame in one go: drawing followed by this long a pause
// is one frame.
constexpr int kFramePauseMs = 25;

// Watches what a program draws on a window until killed: after each frame,
// a line "MS CHANGED", with how many of the pixels it drew differ from what
// the window held before.
int Paints(char** argv) {
  const auto window = static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0));
  const xcb_query_extension_reply_t* damageExtension = xcb_get_extension_data(C, &xcb_damage_id);
  Owned version(xcb_damage_query_version_reply(C, xcb_damage_query_version(C, 1, 1), nullptr));
  Owned g(xcb_get_geometry_reply(C, xcb_get_geometry(C, window), nullptr));
  if (damageExtension == nullptr || !damageExtension->present || !version || !g) return 1;
  const int width = g->width;
  const int height = g->height;
  std::vector<uint32_t> held = WindowBox(window, 0, 0, width, height);
  if (held.empty()) return 1;
  const xcb_damage_damage_t damage = xcb_generate_id(C);
  xcb_damage_create(C, damage, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
  xcb_flush(C);
  std::printf("ready\n");
  std::fflush(stdout);

  const timespec started = Now();
  const uint8_t notify = damageExtension->first_event + XCB_DAMAGE_NOTIFY;
  // The box the frame drew in.
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  auto take = [&](xcb_generic_event_t* e) {
    if ((e->response_type & 0x7F) == notify) {
      const xcb_rectangle_t& a = reinterpret_cast<xcb_damage_notify_event_t*>(e)->area;
      left = std::min<int>(left, a.x);
      top = std::min<int>(top, a.y);
      right = std::max<int>(right, a.x + a.width);
      bottom = std::max<int>(bottom, a.y + a.height);
    }
    std::free(e);
  };
  pollfd server{xcb_get_file_descriptor(C), POLLIN, 0};
  for (xcb_generic_event_t* e; (e = xcb_wait_for_event(C)) != nullptr;) {
    left = width;
    top = height;
    right = 0;
    bottom = 0;
    take(e);
    do {
      while ((e = xcb_poll_for_event(C)) != nullptr) take(e);
    } while (poll(&server, 1, kFramePauseMs) > 0);
    left = std::max(0, left);
    top = std::max(0, top);
    right = std::min(width, right);
    bottom = std::min(height, bottom);
    if (left < right && top < bottom) {
      const std::vector<uint32_t> drawn = WindowBox(window, left, top, right - left, bottom - top);
      int changed = 0;
      for (int y = top; y < bottom && !drawn.empty(); ++y) {
        for (int x = left; x < right; ++x) {
          uint32_t& was = held[static_cast<size_t>(y) * width + x];
          const uint32_t now = drawn[static_cast<size_t>(y - top) * (right - left) + (x - left)];
          changed += now != was;
          was = now;
        }
      }
      std::printf("%ld %d\n", MillisecondsSince(started), changed);
      std::fflush(stdout);
    }
  }
  return 0;
}

// Asks a window to close, as its close button would.
int Close(char** argv) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.window = static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0));
  message.type = Atom("WM_PROTOCOLS");
  message.format = 32;
  message.data.data32[0] = Atom("WM_DELETE_WINDOW");
  message.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(C, 0, message.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
  Owned sync(xcb_get_input_focus_reply(C, xcb_get_input_focus(C), nullptr));
  return 0;
}

// A plain white window that takes the focus and reports each click on it,
// until it is killed.
int Window(char** argv) {
  const xcb_window_t w = xcb_generate_id(C);
  const uint32_t values[] = {Screen->white_pixel, XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
  xcb_create_window(C, XCB_COPY_FROM_PARENT, w, Screen->root, static_cast<int16_t>(Arg(argv, 2)),
                    static_cast<int16_t>(Arg(argv, 3)), static_cast<uint16_t>(Arg(argv, 4)),
                    static_cast<uint16_t>(Arg(argv, 5)), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, Screen->root_visual,
                    XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
  xcb_change_property(C, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, 12, "probe\0probe\0");
  // A window manager puts the window where the user asked for it (USPosition, USSize).
  uint32_t hints[18] = {1 | 2, static_cast<uint32_t>(Arg(argv, 2)), static_cast<uint32_t>(Arg(argv, 3)),
                        static_cast<uint32_t>(Arg(argv, 4)), static_cast<uint32_t>(Arg(argv, 5))};
  xcb_change_property(C, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
  xcb_map_window(C, w);
  xcb_flush(C);
  for (xcb_generic_event_t* e; (e = xcb_wait_for_event(C)) != nullptr; std::free(e)) {
    const uint8_t type = e->response_type & 0x7F;
    if (type == XCB_MAP_NOTIFY) {
      xcb_set_input_focus(C, XCB_INPUT_FOCUS_POINTER_ROOT, w, XCB_CURRENT_TIME);
      Owned sync(xcb_get_input_focus_reply(C, xcb_get_input_focus(C), nullptr));
      std::printf("ready 0x%x\n", w);
    } else if (type == XCB_BUTTON_PRESS) {
      const auto* press = reinterpret_cast<xcb_button_press_event_t*>(e);
      std::printf("press %d %d\n", press->root_x, press->root_y);
    }
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  int screenNumber = 0;
  C = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(C) != 0) {
    std::fprintf(stderr, "xprobe: no display\n");
    return 2;
  }
  auto it = xcb_setup_roots_iterator(xcb_get_setup(C));
  for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&it);
  Screen = it.data;

  int status = 2;
  if (command == "tree")
    status = Tree();
  else if (command == "shape" && argc >= 5)
    status = Shape(argc, argv, XCB_SHAPE_SK_BOUNDING);
  else if (command == "input-shape" && argc >= 5)
    status = Shape(argc, argv, XCB_SHAPE_SK_INPUT);
  else if (command == "count" && argc == 7)
    status = Count(argv);
  else if (command == "colours" && argc == 6)
    status = Colours(argv);
  else if (command == "pointer")
    status = Pointer();
  else if (command == "focus")
    status = Focus();
  else if (command == "events" && argc == 3)
    status = EventMasks(argv);
  else if (command == "cursor" && argc == 3)
    status = CursorPixels(argv);
  else if (command == "watch" && argc == 3)
    status = Watch(argv);
  else if (command == "nudge" && argc >= 6 && argc % 2 == 0)
    status = Nudge(argc, argv);
  else if (command == "root-cursor")
    status = RootCursor();
  else if (command == "window" && argc == 6)
    status = Window(argv);
  else if (command == "close" && argc == 3)
    status = Close(argv);
  else if (command == "owner" && argc == 3)
    status = SelectionOwner(argv);
  else if (command == "paints" && argc == 3)
    status = Paints(argv);
  else
    std::fprintf(stderr,
                 "usage: xprobe tree | shape WINDOW X Y... | input-shape WINDOW X Y... |\n"
                 "       count RRGGBB X Y W H | colours X Y W H | pointer | focus | events WINDOW | owner SELECTION |\n"
                 "       cursor FBFILE | watch FBFILE | nudge FBFILE BELOW_Y DX DY [DX DY]... | root-cursor |\n"
                 "       window X Y W H | close WINDOW | paints WINDOW\n");
  xcb_disconnect(C);
  return status;
}

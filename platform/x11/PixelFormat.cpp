/*
 * Checks that the overlay's pixels fit a visual and copies them in the byte order the server
 * wants. FindPixelFormat finds the visual in the connection's setup data, lets PixelProblem judge
 * its layout, and fills in the format only when there is no problem. The SwapBytes it works out
 * tells whether PackPixels has to turn the bytes around.
 */
#include "platform/x11/PixelFormat.h"

#include <algorithm>
#include <bit>

namespace platform::x11 {

std::string PixelProblem(uint8_t depth, uint8_t bitsPerPixel, uint32_t redMask, uint32_t greenMask, uint32_t blueMask) {
  if (bitsPerPixel == 32 && redMask == 0xff0000 && greenMask == 0xff00 && blueMask == 0xff) return "";
  return "the X screen's colours are not 8 bits each in 32-bit pixels (depth " + std::to_string(depth) + ", " +
         std::to_string(bitsPerPixel) + " bits a pixel)";
}

std::string FindPixelFormat(const xcb_setup_t* setup, xcb_visualid_t visual, TPixelFormat& format) {
  for (auto screen = xcb_setup_roots_iterator(setup); screen.rem > 0; xcb_screen_next(&screen)) {
    for (auto depth = xcb_screen_allowed_depths_iterator(screen.data); depth.rem > 0; xcb_depth_next(&depth)) {
      for (auto type = xcb_depth_visuals_iterator(depth.data); type.rem > 0; xcb_visualtype_next(&type)) {
        if (type.data->visual_id != visual) continue;
        uint8_t bitsPerPixel = 0;
        // The server lists bits per pixel by depth, not by visual. A depth without an entry leaves
        // 0 here, which PixelProblem refuses.
        for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem > 0; xcb_format_next(&f)) {
          if (f.data->depth == depth.data->depth) bitsPerPixel = f.data->bits_per_pixel;
        }
        std::string problem = PixelProblem(depth.data->depth, bitsPerPixel, type.data->red_mask, type.data->green_mask,
                                           type.data->blue_mask);
        if (!problem.empty()) return problem;
        format.Depth = depth.data->depth;
        const bool serverBigEndian = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
        // Bytes are swapped only when the two orders differ: with both sides big-endian, true !=
        // true gives no swap.
        format.SwapBytes = serverBigEndian != (std::endian::native == std::endian::big);
        return "";
      }
    }
  }
  return "the X server does not list the window's visual";
}

void PackPixels(const uint32_t* from, uint32_t* to, int count, bool swap) {
  if (!swap) {
    std::copy(from, from + count, to);
    return;
  }
  // Reverses the four bytes: 0x11223344 gives 0x11, 0x2200, 0x330000 and 0x44000000, together
  // 0x44332211.
  std::transform(from, from + count, to,
                 [](uint32_t p) { return (p >> 24) | ((p >> 8) & 0xff00) | ((p << 8) & 0xff0000) | (p << 24); });
}

}  // namespace platform::x11

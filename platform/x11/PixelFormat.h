// How the overlay's 32-bit pixels go into an X image for a visual. The
// overlay paints 0xAARRGGBB words (the alpha read only by a visual of depth
// 32), so it takes any visual with 8 bits a colour in a 32-bit pixel, in
// either byte order; others are refused.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <string>

namespace platform::x11 {

struct TPixelFormat {
  uint8_t Depth = 0;
  // The server wants each pixel's bytes in the other order than ours.
  bool SwapBytes = false;
};

// Why pixels of this layout cannot be painted, or an empty string.
std::string PixelProblem(uint8_t depth, uint8_t bitsPerPixel, uint32_t redMask, uint32_t greenMask, uint32_t blueMask);

// The format of the visual on this server; an empty string, or the problem.
std::string FindPixelFormat(const xcb_setup_t* setup, xcb_visualid_t visual, TPixelFormat& format);

// Copies count pixels, turning each around when swap is set.
void PackPixels(const uint32_t* from, uint32_t* to, int count, bool swap);

}  // namespace platform::x11

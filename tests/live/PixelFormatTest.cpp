/*
 * Checks with fixed tables which pixel formats PixelProblem accepts and how PackPixels lays out
 * pixels with and without byte swapping.
 */
#include "platform/x11/PixelFormat.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using platform::x11::PackPixels;
using platform::x11::PixelProblem;

TEST(PixelFormat, TakesEightBitsAColourInThirtyTwoBitPixelsOnly) {
  struct Case {
    const char* name;
    uint8_t depth, bitsPerPixel;
    uint32_t red, green, blue;
    bool taken;
  };
  // Several refused rows change one thing from the accepted depth 24 row: the pixel size, or the
  // red and blue masks exchanged.
  const Case cases[] = {
      {"depth 24", 24, 32, 0xff0000, 0xff00, 0xff, true},
      {"depth 32 with alpha", 32, 32, 0xff0000, 0xff00, 0xff, true},
      {"depth 24 packed in 24 bits", 24, 24, 0xff0000, 0xff00, 0xff, false},
      {"blue in the high byte", 24, 32, 0xff, 0xff00, 0xff0000, false},
      {"depth 16", 16, 16, 0xf800, 0x7e0, 0x1f, false},
      {"depth 30", 30, 32, 0x3ff00000, 0xffc00, 0x3ff, false},
  };
  for (const Case& c : cases) {
    const std::string problem = PixelProblem(c.depth, c.bitsPerPixel, c.red, c.green, c.blue);
    // An empty text means the format is taken. A refusal must name the depth, as in "depth 16".
    EXPECT_EQ(problem.empty(), c.taken) << c.name << ": " << problem;
    if (!c.taken) {
      EXPECT_NE(problem.find("depth " + std::to_string(c.depth)), std::string::npos) << problem;
    }
  }
}

TEST(PixelFormat, PacksPixelsAsIsOrTurnedAround) {
  const uint32_t pixels[] = {0x00123456, 0xff800001, 0x0000ff00};
  uint32_t same[3] = {};
  uint32_t turned[3] = {};
  PackPixels(pixels, same, 3, false);
  PackPixels(pixels, turned, 3, true);
  // All four bytes are reversed, the top one included: 0xff800001 becomes 0x010080ff.
  const uint32_t expected[] = {0x56341200, 0x010080ff, 0x00ff0000};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(same[i], pixels[i]) << i;
    EXPECT_EQ(turned[i], expected[i]) << i;
  }
}

}  // namespace

#include <gtest/gtest.h>

#include "platform/Regions.h"
#include "platform/sim/SimDesktop.h"

namespace korvex::test {
namespace {

using platform::HRGN;
using platform::TPoint;
namespace regions = platform::regions;

class Regions : public ::testing::Test {
 protected:
  void SetUp() override { platform::sim::Reset(1024, 768); }
  void TearDown() override { EXPECT_EQ(platform::sim::HeldRegionCount(), 0); }
};

TEST_F(Regions, BoxesExcludeTheirRightAndBottomEdges) {
  HRGN rect = platform::CreateRectRgn(10, 20, 13, 24);
  EXPECT_EQ(regions::Area(rect), 12);
  EXPECT_EQ(regions::Bounds(rect), (platform::TRect{10, 20, 13, 24}));
  // An ellipse stays inside its box; a region library may end it a pixel
  // short at the right and bottom.
  HRGN ellipse = platform::CreateEllipticRgn(-20, 748, 20, 788);
  const platform::TRect box = regions::Bounds(ellipse);
  EXPECT_EQ(box.Left, -20);
  EXPECT_EQ(box.Top, 748);
  EXPECT_TRUE(box.Right == 20 || box.Right == 19) << box.Right;
  EXPECT_TRUE(box.Bottom == 788 || box.Bottom == 787) << box.Bottom;
  EXPECT_TRUE(regions::Contains(ellipse, 0, 768));
  EXPECT_FALSE(regions::Contains(ellipse, -20, 748));
  platform::DeleteObject(rect);
  platform::DeleteObject(ellipse);
}

TEST_F(Regions, PolygonsFillEveryLoopByWinding) {
  // A five-pointed star drawn in one stroke: its centre is wound twice.
  const TPoint star[] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
  HRGN r = platform::CreatePolygonRgn(star, 5);
  EXPECT_TRUE(regions::Contains(r, 50, 50));
  EXPECT_TRUE(regions::Contains(r, 50, 10));
  EXPECT_FALSE(regions::Contains(r, 5, 80));
  platform::DeleteObject(r);
}

TEST_F(Regions, MergesIntoOneShapeAndIntersects) {
  HRGN frame = platform::CreateRectRgn(0, 0, 1, 1);
  for (int i = 1; i <= 40; ++i) {
    HRGN piece = platform::CreateRectRgn(20 * i, 10, 20 * i + 5, 12);
    EXPECT_NE(platform::CombineRgn(frame, frame, piece, platform::RGN_OR), platform::RGN_ERROR);
    platform::DeleteObject(piece);
  }
  EXPECT_EQ(regions::Area(frame), 1 + 40 * 10);
  EXPECT_TRUE(regions::Contains(frame, 804, 11));
  HRGN clip = platform::CreateRectRgn(0, 0, 100, 100);
  EXPECT_EQ(platform::CombineRgn(frame, frame, clip, platform::RGN_AND), platform::COMPLEXREGION);
  EXPECT_EQ(regions::Area(frame), 1 + 4 * 10);
  EXPECT_EQ(platform::CombineRgn(clip, clip, frame, platform::RGN_AND), platform::COMPLEXREGION);
  platform::DeleteObject(clip);
  platform::DeleteObject(frame);
}

TEST_F(Regions, MissingHandlesFailAndNothingIsFreedTwice) {
  HRGN r = platform::CreateRectRgn(0, 0, 5, 5);
  EXPECT_EQ(platform::CombineRgn(r, r, nullptr, platform::RGN_OR), platform::RGN_ERROR);
  EXPECT_EQ(platform::CombineRgn(nullptr, r, r, platform::RGN_OR), platform::RGN_ERROR);
  EXPECT_TRUE(platform::DeleteObject(r));
  EXPECT_FALSE(platform::DeleteObject(r));
  EXPECT_FALSE(platform::DeleteObject(nullptr));
  EXPECT_EQ(platform::CreatePolygonRgn(nullptr, 3), nullptr);
}

TEST_F(Regions, TheWindowOwnsTheShapeItIsGiven) {
  HRGN first = platform::CreateRectRgn(0, 0, 1, 1);
  EXPECT_TRUE(platform::SetWindowRgn(platform::sim::Window(), first, true));
  EXPECT_EQ(platform::sim::HeldRegionCount(), 0);
  HRGN second = platform::CreateRectRgn(0, 0, 2, 2);
  EXPECT_TRUE(platform::SetWindowRgn(platform::sim::Window(), second, true));
  EXPECT_FALSE(regions::IsLive(first));
  EXPECT_EQ(regions::LiveCount(), 1);
}

}  // namespace
}  // namespace korvex::test

/*
 * Checks the region functions the scene's shapes are made with: building boxes, ellipses and
 * polygons, merging and intersecting them, and freeing them. Regions are handles owned by whoever
 * made them, so a test must free what it creates.
 */
#include <gtest/gtest.h>

#include "platform/Regions.h"

namespace korvex::test {
namespace {

using platform::TPoint;
using platform::TRegion;
namespace regions = platform::regions;

class Regions : public ::testing::Test {
 protected:
  // Fails a test that leaves a region alive, even if its own checks passed.
  void TearDown() override { EXPECT_EQ(regions::LiveCount(), 0); }
};

TEST_F(Regions, BoxesExcludeTheirRightAndBottomEdges) {
  TRegion rect = regions::MakeRect(10, 20, 13, 24);
  // 3 columns by 4 rows.
  EXPECT_EQ(regions::Area(rect), 12);
  EXPECT_EQ(regions::Bounds(rect), (platform::TRect{10, 20, 13, 24}));
  // An ellipse stays inside its box; a region library may end it a pixel
  // short at the right and bottom.
  TRegion ellipse = regions::MakeEllipse(-20, 748, 20, 788);
  const platform::TRect box = regions::Bounds(ellipse);
  EXPECT_EQ(box.Left, -20);
  EXPECT_EQ(box.Top, 748);
  EXPECT_TRUE(box.Right == 20 || box.Right == 19) << box.Right;
  EXPECT_TRUE(box.Bottom == 788 || box.Bottom == 787) << box.Bottom;
  EXPECT_TRUE(regions::Contains(ellipse, 0, 768));
  EXPECT_FALSE(regions::Contains(ellipse, -20, 748));
  regions::Free(rect);
  regions::Free(ellipse);
}

TEST_F(Regions, PolygonsFillEveryLoopByWinding) {
  // A five-pointed star drawn in one stroke: its centre is wound twice.
  const TPoint star[] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
  TRegion r = regions::MakePolygon(star, 5);
  // Filling by alternate crossings would leave a hole here.
  EXPECT_TRUE(regions::Contains(r, 50, 50));
  EXPECT_TRUE(regions::Contains(r, 50, 10));
  EXPECT_FALSE(regions::Contains(r, 5, 80));
  regions::Free(r);
}

TEST_F(Regions, MergesIntoOneShapeAndIntersects) {
  TRegion frame = regions::MakeRect(0, 0, 1, 1);
  // Forty separate pieces of 5 x 2 pixels. The target is also a source, as when a frame is built
  // up piece by piece.
  for (int i = 1; i <= 40; ++i) {
    TRegion piece = regions::MakeRect(20 * i, 10, 20 * i + 5, 12);
    EXPECT_NE(regions::Combine(frame, frame, piece, platform::CombineMode::Or), platform::kCombineFailed);
    regions::Free(piece);
  }
  EXPECT_EQ(regions::Area(frame), 1 + 40 * 10);
  // The last piece spans 800 to 805, so 804 is its last column.
  EXPECT_TRUE(regions::Contains(frame, 804, 11));
  TRegion clip = regions::MakeRect(0, 0, 100, 100);
  EXPECT_EQ(regions::Combine(frame, frame, clip, platform::CombineMode::And), platform::kComplexRegion);
  // The pieces at 20, 40, 60 and 80 remain; the one at 100 starts on the clip's excluded edge.
  EXPECT_EQ(regions::Area(frame), 1 + 4 * 10);
  EXPECT_EQ(regions::Combine(clip, clip, frame, platform::CombineMode::And), platform::kComplexRegion);
  regions::Free(clip);
  regions::Free(frame);
}

TEST_F(Regions, MissingHandlesFailAndNothingIsFreedTwice) {
  TRegion r = regions::MakeRect(0, 0, 5, 5);
  EXPECT_EQ(regions::Combine(r, r, nullptr, platform::CombineMode::Or), platform::kCombineFailed);
  EXPECT_EQ(regions::Combine(nullptr, r, r, platform::CombineMode::Or), platform::kCombineFailed);
  // The failed merges above left the region alive, so it can still be freed, once.
  EXPECT_TRUE(regions::Free(r));
  EXPECT_FALSE(regions::Free(r));
  EXPECT_FALSE(regions::Free(nullptr));
  // Without points no region is made, so there is nothing to free.
  EXPECT_EQ(regions::MakePolygon(nullptr, 3), nullptr);
}

}  // namespace
}  // namespace korvex::test

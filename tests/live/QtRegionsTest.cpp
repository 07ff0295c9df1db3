// The QRegion side of the region handles, checked against Qt itself.
#include <gtest/gtest.h>

#include <QPolygon>
#include <QRegion>

#include "platform/Regions.h"
#include "platform/qt/QtRegions.h"

namespace korvex::test {
namespace {

using platform::HRGN;
using platform::TPoint;
namespace regions = platform::regions;

class QtRegions : public ::testing::Test {
 protected:
  void SetUp() override { Held = regions::LiveCount(); }
  void TearDown() override { EXPECT_EQ(regions::LiveCount(), Held); }
  int Held = 0;
};

TEST_F(QtRegions, APolygonMovedByWholePixelsFillsTheSamePixelsMoved) {
  // Stars with crossing edges and slopes of every steepness, made again and
  // again at new places, as figures are from tick to tick; and two outlines
  // that differ only in their last point.
  const TPoint shapes[][5] = {{{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}},
                              {{0, 0}, {7, 3}, {1, 9}, {13, 11}, {-4, 6}},
                              {{0, 0}, {7, 3}, {1, 9}, {13, 11}, {-4, 7}},
                              {{3, 1}, {40, 2}, {-30, 3}, {6, 60}, {5, -61}}};
  const TPoint places[] = {{0, 0}, {1, 1}, {-17, 301}, {1023, -5}, {377, 766}, {0, 0}};
  for (const auto& shape : shapes) {
    for (const TPoint& at : places) {
      TPoint moved[5];
      QPolygon polygon(5);
      for (int i = 0; i < 5; ++i) {
        moved[i] = {shape[i].X + at.X, shape[i].Y + at.Y};
        polygon.setPoint(i, moved[i].X, moved[i].Y);
      }
      HRGN r = platform::CreatePolygonRgn(moved, 5);
      EXPECT_EQ(regions::ToQRegion(r), QRegion(polygon, Qt::WindingFill))
          << "shape " << &shape - shapes << " at " << at.X << "," << at.Y;
      platform::DeleteObject(r);
    }
  }
}

}  // namespace
}  // namespace korvex::test

// The QRegion side of the region handles, checked against Qt itself.
#include <gtest/gtest.h>

#include <QPolygon>
#include <QRect>
#include <QRegion>

#include "platform/Regions.h"
#include "platform/qt/QtRegions.h"

namespace korvex::test {
namespace {

using platform::TPoint;
using platform::TRegion;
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
      TRegion r = platform::regions::MakePolygon(moved, 5);
      EXPECT_EQ(regions::ToQRegion(r), QRegion(polygon, Qt::WindingFill))
          << "shape " << &shape - shapes << " at " << at.X << "," << at.Y;
      platform::regions::Free(r);
    }
  }
}

TEST_F(QtRegions, AnEllipseIsTheOneQtMakesForItsBoxWhereverTheBoxLies) {
  // Odd sides put outline points on half pixels, which Qt rounds away from
  // zero; sizes from a dot to larger than any figure, the mound's and the
  // canopy's among them, and degenerate boxes.
  const QSize sizes[] = {{1, 1},     {1, 7},     {2, 2},   {3, 40},  {7, 12},  {20, 7},  {13, 13},
                         {40, 40},   {41, 40},   {90, 20}, {91, 21}, {49, 49}, {95, 96}, {142, 141},
                         {211, 212}, {256, 255}, {0, 9},   {9, 0},   {-4, 6}};
  for (const QSize& size : sizes) {
    const int w = size.width();
    const int h = size.height();
    // Places on each side of zero, straddling it (as the mound's box does at
    // the screen's left), ending on it, and far out; each size is made at
    // several places of one kind so that some come from what was kept.
    const TPoint places[] = {{0, 0},           {1, 1},         {377, 766},       {7679 - w, 4319 - h}, {-w, -h},
                             {-w - 1, -h - 3}, {-3000, -2011}, {-w / 2, -h / 2}, {-w / 2 - 1, 5},      {5, -h / 2 - 1},
                             {-20, 1060},      {1023, -5},     {-17, 301},       {-w / 2, -h / 2},     {0, 0}};
    for (const TPoint& at : places) {
      TRegion r = platform::regions::MakeEllipse(at.X, at.Y, at.X + w, at.Y + h);
      EXPECT_EQ(regions::ToQRegion(r), QRegion(QRect(at.X, at.Y, w, h), QRegion::Ellipse))
          << w << "x" << h << " at " << at.X << "," << at.Y;
      platform::regions::Free(r);
    }
  }
}

}  // namespace
}  // namespace korvex::test

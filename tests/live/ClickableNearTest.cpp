#include <gtest/gtest.h>

#include <QRegion>
#include <string>

#include "platform/x11/TranslucentPicture.h"

namespace {

struct TCase {
  std::string Name;
  QPoint Pointer;
  // The part of the shape that takes clicks.
  QRegion Clickable;
};

void PrintTo(const TCase& c, std::ostream* os) { *os << c.Name; }

// Two figures: a square at the screen's foot and a bar across the middle.
const QRegion kShape = QRegion(0, 740, 28, 28) + QRegion(300, 380, 300, 8);

class ClickableNear : public ::testing::TestWithParam<TCase> {};

TEST_P(ClickableNear, TakesTheFiguresInTheTilesAroundThePointer) {
  const TCase& c = GetParam();
  EXPECT_EQ(platform::x11::ClickableNear(kShape, c.Pointer), c.Clickable);
}

// The tiles are 32 pixels, and those within 16 pixels of the pointer count.
INSTANTIATE_TEST_SUITE_P(Cases, ClickableNear,
                         ::testing::Values(TCase{"OnTheSquare", {12, 760}, QRegion(0, 740, 28, 28)},
                                           TCase{"InTheCornerBelowIt", {0, 767}, QRegion(0, 740, 28, 28)},
                                           TCase{"FarFromAny", {200, 200}, QRegion()},
                                           // Its tiles reach from 288 to 352 across, 352 to 416 down; those of the
                                           // next case down to 384 only.
                                           TCase{"NearTheBarsEnd", {310, 390}, QRegion(300, 380, 52, 8)},
                                           TCase{"JustAboveTheBar", {450, 363}, QRegion(416, 380, 64, 4)},
                                           TCase{"JustOffTheScreen", {-10, 760}, QRegion(0, 740, 28, 28)},
                                           TCase{"FarOffTheScreen", {-40, 760}, QRegion()}),
                         [](const ::testing::TestParamInfo<TCase>& param) { return param.param.Name; });

}  // namespace

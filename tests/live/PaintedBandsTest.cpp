/*
 * Plays scripted repaints through TPaintedBands and compares which bands it gives back, and when.
 * Replay reports the ranges of a repaint with Painted and then closes it with EndRepaint, whose
 * result is logged under a repaint number that runs on across steps. Expected numbers are written
 * in kGuard, so they move with that constant.
 */
#include "shell/PaintedBands.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kGuard = TPaintedBands::kRecentRepaints;

// Repaints that paint the same bands, one after another.
struct TStep {
  // Ranges include both ends: {0, 5} is six bands. An empty list is a repaint that paints nothing.
  std::vector<std::pair<int, int>> painted;
  int repaints;
};

// A band given back, and the repaint (counted from 0) that gave it back.
struct TRelease {
  int repaint;
  int band;
  friend bool operator==(const TRelease&, const TRelease&) = default;
};

// Found by argument-dependent lookup, so it has to stay in the namespace of TRelease.
void PrintTo(const TRelease& r, std::ostream* os) { *os << "band " << r.band << " at repaint " << r.repaint; }

struct TBandsCase {
  const char* name;
  int bands;
  size_t keptBands;
  std::vector<TStep> steps;
  std::vector<TRelease> released;
};

std::vector<TRelease> Replay(const TBandsCase& c) {
  TPaintedBands bands(c.bands, c.keptBands);
  std::vector<TRelease> released;
  int repaint = 0;
  for (const TStep& step : c.steps) {
    for (int i = 0; i < step.repaints; ++i, ++repaint) {
      for (const auto& [first, last] : step.painted) bands.Painted(first, last);
      for (const int band : bands.EndRepaint()) {
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_FALSE(bands.Holds(band)) << c.name << ": band " << band << " given back but still held";
        released.push_back({repaint, band});
      }
    }
  }
  return released;
}

std::string CaseName(const ::testing::TestParamInfo<TBandsCase>& test) { return test.param.name; }

class PaintedBandsTest : public ::testing::TestWithParam<TBandsCase> {};

TEST_P(PaintedBandsTest, GivesBackOnlyIdleBandsPastTheKeptOnes) { EXPECT_EQ(Replay(GetParam()), GetParam().released); }

// In IdleBandsGoOnceIdleLongEnough, bands 0 to 5 are painted at repaint 0 and band 6 from 1 to
// kGuard. Seven are held and two kept, so five go at repaint kGuard, lowest number first among
// equals. BandsPaintedWithinTheGuardStay stops one repaint short of that.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaintedBandsTest,
    ::testing::Values(
        TBandsCase{"UnderTheKeptCountNothingGoes", 8, 4, {{{{0, 3}}, 1}, {{}, 3 * kGuard}}, {}},
        // Figures that cover more rows than are kept, every tick: giving
        // their bands back would only fault them in again.
        TBandsCase{"BandsPaintedEveryRepaintStay", 8, 2, {{{{0, 5}}, 3 * kGuard}}, {}},
        TBandsCase{"BandsPaintedWithinTheGuardStay", 8, 1, {{{{0, 3}}, 1}, {{{4, 4}}, kGuard - 1}}, {}},
        TBandsCase{"IdleBandsGoOnceIdleLongEnough",
                   8,
                   2,
                   {{{{0, 5}}, 1}, {{{6, 6}}, kGuard}},
                   {{kGuard, 0}, {kGuard, 1}, {kGuard, 2}, {kGuard, 3}, {kGuard, 4}}},
        TBandsCase{"UnpaintedLongestGoesFirst",
                   6,
                   2,
                   {{{{2, 2}}, 1}, {{{0, 0}}, 1}, {{{5, 5}}, 1}, {{{3, 3}}, kGuard}},
                   {{kGuard, 2}, {kGuard + 1, 0}}},
        TBandsCase{"ABandGivenBackAndPaintedAgainIsHeldAgain",
                   4,
                   1,
                   {{{{0, 0}}, 1}, {{{1, 1}}, kGuard}, {{{0, 0}}, 1}, {{{1, 1}}, kGuard}},
                   {{kGuard, 0}, {2 * kGuard + 1, 0}}},
        TBandsCase{"RangesPastTheImageAreClipped", 3, 0, {{{{-2, 9}}, 1}, {{}, kGuard}},
                   {{kGuard, 0}, {kGuard, 1}, {kGuard, 2}}}),
    CaseName);

}  // namespace

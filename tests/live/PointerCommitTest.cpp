/*
 * Checks the pointer planner as a pure function: each test hands it a wish in scene coordinates, a
 * link state and a screen layout, then compares the calls it plans and, in the table-driven test,
 * the state it leaves behind. The table covers one two-monitor layout at scale one. Two separate
 * tests use the same layout at twice the pixels, one for planning and one for mapping screen
 * pixels back to the scene.
 */
#include "platform/x11/PointerCommit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using platform::TPoint;
using platform::TPointerWish;
using platform::TRect;
using platform::x11::PlanPointerCommit;
using platform::x11::TLinkCall;
using platform::x11::TLinkState;
using platform::x11::TScreenPlace;
using TKind = TLinkCall::TKind;

// A 1024 x 768 primary monitor right of a 1280 x 1024 one.
constexpr TRect kMonitors[] = {{1280, 0, 2304, 768}, {0, 0, 1280, 1024}};
// The primary monitor's corner is the scene's origin, so scene x 396 lies at root x 396 + 1280 =
// 1676, and negative scene x falls on the left monitor.
const TScreenPlace kPlace{{1280, 0}, kMonitors};
constexpr int kBottom = 768;

// Wish is in scene coordinates, while the boxes and points in Before, Calls and After are in root
// window pixels. The wish's leading number is a show count: below zero hides the cursor, zero or
// more shows it.
struct TCommitCase {
  std::string Name;
  TLinkState Before;
  TPointerWish Wish;
  std::vector<TLinkCall> Calls;
  TLinkState After;
};

void PrintTo(const TCommitCase& c, std::ostream* os) { *os << c.Name; }

}  // namespace

namespace platform::x11 {

void PrintTo(const TLinkCall& call, std::ostream* os) {
  // Indexed by the kind's numeric value, so the names must stay in the order of the enumerators.
  const char* names[] = {"Hide", "Confine", "MoveTo", "Release", "Show"};
  *os << names[static_cast<int>(call.Kind)];
  if (call.Kind == TLinkCall::TKind::Confine) {
    *os << "(" << call.Box.Left << "," << call.Box.Top << "," << call.Box.Right << "," << call.Box.Bottom << ")";
  }
  if (call.Kind == TLinkCall::TKind::MoveTo) *os << "(" << call.Point.X << "," << call.Point.Y << ")";
}

}  // namespace platform::x11

namespace {

TLinkCall Confine(TRect box) { return {TKind::Confine, box}; }
TLinkCall MoveTo(TPoint p) { return {TKind::MoveTo, {}, p}; }

// Right and bottom edges are exclusive, so a box from 767 to 768 is one row high. The pointer's
// column picks the monitor: with the wish at scene (0, 904), root x is 1280, the short monitor's
// first column. The box 1276 to 1284 therefore loses its part left of 1280 and is pressed onto row
// 767, though the tall monitor does reach down to 904.
const TCommitCase kCases[] = {
    {"NothingChangedSendsNothing", {}, {0, {}, {}}, {}, {}},
    {"TheOverlaysStartHides", {}, {-1, {}, {}}, {{TKind::Hide}}, {true, {}}},
    {"ACaptureHidesBeforeItConfinesAndMovesOnTheRootWindow",
     {},
     {-1, TRect{396, 301, 404, 309}, TPoint{400, 305}},
     {{TKind::Hide}, Confine({1676, 301, 1684, 309}), MoveTo({1680, 305})},
     {true, TRect{1676, 301, 1684, 309}}},
    {"ASinkingCaptureMovesTheBoxAndWarpsAgain",
     {true, TRect{1676, 301, 1684, 309}},
     {-1, TRect{396, 306, 404, 314}, TPoint{400, 310}},
     {Confine({1676, 306, 1684, 314}), MoveTo({1680, 310})},
     {true, TRect{1676, 306, 1684, 314}}},
    // The taller monitor beside it reaches lower: the pointer still stays
    // on the one it sinks on.
    {"ABoxBelowItsMonitorBecomesThatMonitorsBottomRow",
     {true, TRect{1676, 760, 1684, 768}},
     {-1, TRect{396, 776, 404, 784}, TPoint{400, 780}},
     {Confine({1676, 767, 1684, 768}), MoveTo({1680, 767})},
     {true, TRect{1676, 767, 1684, 768}}},
    {"ABoxBelowTheShortMonitorNearTheTallOneStaysOnTheShort",
     {true, TRect{1276, 760, 1284, 768}},
     {-1, TRect{-4, 900, 4, 908}, TPoint{0, 904}},
     {Confine({1280, 767, 1284, 768}), MoveTo({1280, 767})},
     {true, TRect{1280, 767, 1284, 768}}},
    {"ABoxOnTheTallMonitorBelowTheShortOnesBottomIsHeld",
     {},
     {-1, TRect{-104, 900, -96, 908}, TPoint{-100, 904}},
     {{TKind::Hide}, Confine({1176, 900, 1184, 908}), MoveTo({1180, 904})},
     {true, TRect{1176, 900, 1184, 908}}},
    {"ABoxAcrossTheDesktopsLeftEdgeIsCut",
     {},
     {-1, TRect{-1284, 100, -1276, 108}, TPoint{-1280, 104}},
     {{TKind::Hide}, Confine({0, 100, 4, 108}), MoveTo({0, 104})},
     {true, TRect{0, 100, 4, 108}}},
    {"TheReleaseFreesThenShows",
     {true, TRect{1676, kBottom + 40, 1684, kBottom + 48}},
     {0, {}, {}},
     {{TKind::Release}, {TKind::Show}},
     {false, {}}},
    {"AShownCountAboveZeroStillShowsOnce", {true, {}}, {3, {}, {}}, {{TKind::Show}}, {false, {}}},
    {"TheSameBoxIsNotSentAgainButTheWarpIs",
     {true, TRect{1676, 301, 1684, 309}},
     {-1, TRect{396, 301, 404, 309}, TPoint{400, 305}},
     {MoveTo({1680, 305})},
     {true, TRect{1676, 301, 1684, 309}}},
};

// The same monitors with twice the pixels each way of the desktop's own:
// the scene's pixels are the desktop's.
constexpr TRect kScaledMonitors[] = {{2560, 0, 4608, 1536}, {0, 0, 2560, 2048}};
const TScreenPlace kScaledPlace{{2560, 0}, kScaledMonitors, 2};

TEST(PointerCommitAtAScale, PlacesTheBoxAndTheWarpInTheScreensPixels) {
  TLinkState state;
  const auto commit = PlanPointerCommit({-1, TRect{396, 301, 404, 309}, TPoint{400, 305}}, state, kScaledPlace);
  // Only the first Count entries are planned calls. The scale applies before the origin is added:
  // 396 * 2 + 2560 = 3352 and 305 * 2 = 610.
  EXPECT_EQ(std::vector<TLinkCall>(commit.Calls.begin(), commit.Calls.begin() + commit.Count),
            (std::vector<TLinkCall>{{TKind::Hide}, Confine({3352, 602, 3368, 618}), MoveTo({3360, 610})}));
}

TEST(PointerCommitAtAScale, ReadsTheScreensPixelsAsTheScenesOnEverySide) {
  EXPECT_EQ(kScaledPlace.ToScene(TPoint{3361, 611}), (TPoint{400, 305}));
  // Halves must round down, not towards zero: (2559 - 2560) / 2 is -0.5 and has to give -1, since
  // 0 would put the left monitor's last column on the primary one.
  EXPECT_EQ(kScaledPlace.ToScene(TPoint{2559, 0}), (TPoint{-1, 0}));
  EXPECT_EQ(kScaledPlace.ToScene(TPoint{0, 2047}), (TPoint{-1280, 1023}));
  EXPECT_EQ(kScaledPlace.ToScene(TRect{0, 0, 4608, 2048}), (TRect{-1280, 0, 1024, 1024}));
}

class PointerCommit : public ::testing::TestWithParam<TCommitCase> {};

TEST_P(PointerCommit, SendsWhatChangedInAnOrderThatNeverShowsTheCursorAstray) {
  const TCommitCase& c = GetParam();
  // A copy, because planning updates the state in place and the table is const.
  TLinkState state = c.Before;
  const auto commit = PlanPointerCommit(c.Wish, state, kPlace);
  EXPECT_EQ(std::vector<TLinkCall>(commit.Calls.begin(), commit.Calls.begin() + commit.Count), c.Calls);
  EXPECT_EQ(state.Hidden, c.After.Hidden);
  EXPECT_EQ(state.Box, c.After.Box);
}

// GoogleTest needs case names that are unique and free of spaces and punctuation, so a new row's
// Name must be too.
INSTANTIATE_TEST_SUITE_P(Wishes, PointerCommit, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return test.param.Name; });

}  // namespace

/*
 * Checks how expose events from the X server are gathered into regions. Raw turns a short
 * description into an xcb event, the watch gets it through nativeEventFilter as Qt would pass it,
 * and the callback collects the regions handed on. The filter's return value matters as much as
 * the regions: false lets Qt handle the event too, while true keeps it from Qt, as is expected for
 * an expose already answered.
 */
#include "platform/live/ExposeWatch.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <vector>

namespace {

constexpr unsigned kWindow = 0x400001;
constexpr unsigned kOther = 0x400002;

// One event as the server sends it: an expose of a rectangle, or another
// kind of event for the same window.
struct TEvent {
  uint8_t type;
  unsigned window;
  QRect rect;
  // How many exposes of the series are still to come, so 0 marks the last.
  uint16_t count;
};

// Fields without a value here, such as the sequence number, stay zero.
xcb_expose_event_t Raw(const TEvent& e) {
  xcb_expose_event_t raw{};
  raw.response_type = e.type;
  raw.window = e.window;
  raw.x = static_cast<uint16_t>(e.rect.x());
  raw.y = static_cast<uint16_t>(e.rect.y());
  raw.width = static_cast<uint16_t>(e.rect.width());
  raw.height = static_cast<uint16_t>(e.rect.height());
  raw.count = e.count;
  return raw;
}

struct TSeriesCase {
  const char* name;
  std::vector<TEvent> events;
  // The regions handed on, in order.
  std::vector<QRegion> exposed;
};

class ExposeWatchTest : public ::testing::TestWithParam<TSeriesCase> {};

TEST_P(ExposeWatchTest, HandsOnEachSeriesOfTheWindowWhole) {
  const TSeriesCase& c = GetParam();
  std::vector<QRegion> heard;
  // No check for answered exposes is passed, so none of these events may be kept from Qt.
  platform::live::TExposeWatch watch(kWindow, [&](const QRegion& region) { heard.push_back(region); });
  for (const TEvent& e : c.events) {
    xcb_expose_event_t raw = Raw(e);
    EXPECT_FALSE(watch.nativeEventFilter("xcb_generic_event_t", &raw, nullptr)) << "Qt must still hear every event";
  }
  EXPECT_EQ(heard, c.exposed);
}

// The server sets the top bit of the type on events another client sent.
constexpr uint8_t kSent = 0x80;

// In the case with another window, kOther's count of 0 must not close the open series; the two
// touching squares of kWindow then come out as one region, 20 by 10.
INSTANTIATE_TEST_SUITE_P(
    Series, ExposeWatchTest,
    ::testing::Values(
        TSeriesCase{"OneRectangle", {{XCB_EXPOSE, kWindow, QRect(1, 2, 30, 40), 0}}, {QRegion(1, 2, 30, 40)}},
        TSeriesCase{"ASeriesGoesOnOnlyAtItsEnd",
                    {{XCB_EXPOSE, kWindow, QRect(0, 0, 10, 10), 2},
                     {XCB_EXPOSE, kWindow, QRect(50, 0, 10, 10), 1},
                     {XCB_EXPOSE, kWindow, QRect(0, 50, 10, 10), 0}},
                    {QRegion(0, 0, 10, 10) + QRegion(50, 0, 10, 10) + QRegion(0, 50, 10, 10)}},
        TSeriesCase{"EachSeriesApart",
                    {{XCB_EXPOSE, kWindow, QRect(0, 0, 10, 10), 0}, {XCB_EXPOSE, kWindow, QRect(20, 20, 5, 5), 0}},
                    {QRegion(0, 0, 10, 10), QRegion(20, 20, 5, 5)}},
        TSeriesCase{"OtherWindowsNeitherEndNorJoinASeries",
                    {{XCB_EXPOSE, kWindow, QRect(0, 0, 10, 10), 1},
                     {XCB_EXPOSE, kOther, QRect(100, 100, 10, 10), 0},
                     {XCB_EXPOSE, kWindow, QRect(10, 0, 10, 10), 0}},
                    {QRegion(0, 0, 20, 10)}},
        TSeriesCase{"OtherEventsAreNotExposes",
                    {{XCB_MAP_NOTIFY, kWindow, QRect(0, 0, 10, 10), 0},
                     {XCB_CONFIGURE_NOTIFY, kWindow, QRect(0, 0, 10, 10), 0}},
                    {}},
        TSeriesCase{"ASentExposeCounts",
                    {{XCB_EXPOSE | kSent, kWindow, QRect(3, 3, 4, 4), 0}},
                    {QRegion(3, 3, 4, 4)}}),
    [](const ::testing::TestParamInfo<TSeriesCase>& param) { return std::string(param.param.name); });

// The event itself would complete a series, so only the name of the message type can keep it from
// being heard.
TEST(ExposeWatch, IgnoresEventsOfOtherKindsOfMessage) {
  int heard = 0;
  platform::live::TExposeWatch watch(kWindow, [&](const QRegion&) { ++heard; });
  xcb_expose_event_t raw = Raw({XCB_EXPOSE, kWindow, QRect(0, 0, 1, 1), 0});
  EXPECT_FALSE(watch.nativeEventFilter("windows_generic_MSG", &raw, nullptr));
  EXPECT_EQ(heard, 0);
}

TEST(ExposeWatch, DropsTheExposesAlreadyAnsweredAndHandsOnTheRest) {
  // An event as xcb hands it on: the full sequence number follows the 32
  // bytes the server sent.
  union TNumbered {
    // The expose struct is shorter than 32 bytes, so setting full_sequence leaves it untouched,
    // and the union gives the filter a whole generic event to read.
    xcb_expose_event_t Expose;
    xcb_generic_event_t Generic;
  };
  const auto numbered = [](const TEvent& e, uint32_t sequence) {
    TNumbered event{};
    event.Expose = Raw(e);
    event.Generic.full_sequence = sequence;
    return event;
  };
  std::vector<QRegion> heard;
  // Exposes sent before request 100 was carried out are answered already.
  platform::live::TExposeWatch watch(
      kWindow, [&](const QRegion& region) { heard.push_back(region); },
      [](uint32_t sequence) { return sequence < 100; });
  // The two numbers stand on either side of the boundary: 99 is below 100 and counts as answered,
  // 100 does not.
  TNumbered old = numbered({XCB_EXPOSE, kWindow, QRect(0, 0, 10, 10), 0}, 99);
  TNumbered fresh = numbered({XCB_EXPOSE, kWindow, QRect(20, 0, 10, 10), 0}, 100);
  EXPECT_TRUE(watch.nativeEventFilter("xcb_generic_event_t", &old, nullptr)) << "Qt must not hear an answered expose";
  EXPECT_FALSE(watch.nativeEventFilter("xcb_generic_event_t", &fresh, nullptr));
  EXPECT_EQ(heard, std::vector<QRegion>{QRegion(20, 0, 10, 10)});
}

}  // namespace

#include "shell/EscapeHold.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using std::chrono::milliseconds;

// The key's state as the ticks see it, and at which of them (milliseconds
// from the first) the program is to end; -1: never.
struct THoldCase {
  const char* name;
  std::vector<std::pair<int, bool>> ticks;
  int endsAt;
};

class EscapeHoldTest : public ::testing::TestWithParam<THoldCase> {};

TEST_P(EscapeHoldTest, EndsOnlyAfterTwoSecondsHeld) {
  const THoldCase& c = GetParam();
  const TEscapeHold::Clock::time_point start{};
  TEscapeHold hold;
  int endedAt = -1;
  for (const auto& [ms, down] : c.ticks) {
    if (hold.Update(down, start + milliseconds(ms)) && endedAt < 0) endedAt = ms;
  }
  EXPECT_EQ(endedAt, c.endsAt);
}

// Every 50 ms from `from` to `to`, the key in one state.
std::vector<std::pair<int, bool>> Span(int from, int to, bool down) {
  std::vector<std::pair<int, bool>> ticks;
  for (int ms = from; ms <= to; ms += 50) ticks.emplace_back(ms, down);
  return ticks;
}

std::vector<std::pair<int, bool>> Join(std::initializer_list<std::vector<std::pair<int, bool>>> spans) {
  std::vector<std::pair<int, bool>> ticks;
  for (const auto& span : spans) ticks.insert(ticks.end(), span.begin(), span.end());
  return ticks;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EscapeHoldTest,
    ::testing::Values(THoldCase{"NeverPressed", Span(0, 5000, false), -1},
                      THoldCase{"HeldFromTheStart", Span(0, 5000, true), 2000},
                      THoldCase{"HeldLater", Join({Span(0, 950, false), Span(1000, 5000, true)}), 3000},
                      THoldCase{"ShortTap", Join({Span(0, 100, true), Span(150, 5000, false)}), -1},
                      THoldCase{"JustShort", Join({Span(0, 1950, true), Span(2000, 5000, false)}), -1},
                      // A release in between starts the count again.
                      THoldCase{"TypingThenHeld",
                                Join({Span(0, 1500, true), Span(1550, 1550, false), Span(1600, 5000, true)}), 3600},
                      // Slow ticks: what counts is the time held, not the number of ticks.
                      THoldCase{"SlowTicks", {{0, true}, {700, true}, {1400, true}, {2100, true}}, 2100},
                      THoldCase{"KeyUpAtTheLastTick", {{0, true}, {1000, true}, {2000, false}}, -1}),
    [](const ::testing::TestParamInfo<THoldCase>& param) { return std::string(param.param.name); });

}  // namespace

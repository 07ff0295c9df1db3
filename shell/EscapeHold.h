// The way out a person can find: Esc held down for about two seconds ends
// the program. A short tap, as when typing in another program, does not.
#pragma once

#include <chrono>
#include <optional>

class TEscapeHold {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration kHoldTime = std::chrono::seconds(2);

  // Called every tick with the key's state. True once the key has stayed
  // down, as far as the ticks saw, for kHoldTime.
  bool Update(bool down, Clock::time_point now);

 private:
  std::optional<Clock::time_point> downSince_;
};

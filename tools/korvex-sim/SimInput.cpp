/*
 * Turns text into whole numbers, giving nullopt for whatever does not fit.
 */
#include "SimInput.h"

#include <charconv>

namespace korvex::sim {

std::optional<int64_t> ParseInteger(std::string_view text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  // Parsing stops at the first byte that is no digit, so "12px" leaves stop short of end; a value
  // past 64 bits sets error.
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::optional<int32_t> ParseScreenSide(std::string_view text) {
  const std::optional<int64_t> side = ParseInteger(text);
  if (!side || *side < 1 || *side > kMaxScreenSide) return std::nullopt;
  return static_cast<int32_t>(*side);
}

}  // namespace korvex::sim

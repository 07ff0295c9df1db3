#include <cmath>
#include <numbers>

#include "scene/Scene.h"

namespace scene {
namespace {
constexpr Extended kPi = std::numbers::pi_v<Extended>;
}

// Truncation toward zero, never rounding: a turned or scaled outline never
// reaches past its exact image.
int32_t Trunc(Extended value) { return static_cast<int32_t>(value); }

Extended BearingOf(Extended x, Extended y) {
  // Off the axes first, so no quotient below divides by zero.
  if (x == 0) x = 0.0001L;
  if (y == 0) y = 0.0001L;
  if (x >= 0 && y >= 0) return std::atan(y / x);
  if (x <= 0 && y >= 0) return std::atan(-x / y) + kPi / 2;
  if (x <= 0 && y <= 0) return std::atan(y / x) + kPi;
  return std::atan(x / -y) + 3 * kPi / 2;
}

void RotatePoint(const TPoint& p, TPoint& q, Extended angle) {
  Extended x = p.X;
  const Extended y = p.Y;
  if (x == 0) x = 0.000001L;
  const Extended theta = BearingOf(x, y) + angle;
  const Extended r = std::sqrt(x * x + y * y);
  q.X = Trunc(r * std::cos(theta));
  q.Y = Trunc(r * std::sin(theta));
}

Extended StepX(Extended heading, Extended speed) { return std::cos(heading) * speed; }
Extended StepY(Extended heading, Extended speed) { return std::sin(heading) * speed; }

// One 32-bit linear congruential generator, never seeded: every run draws
// the same sequence.
uint32_t Scene::RandomBelow(uint32_t n) {
  state_.RandSeed = state_.RandSeed * 134775813u + 1u;
  return static_cast<uint32_t>((static_cast<uint64_t>(state_.RandSeed) * n) >> 32);
}

}  // namespace scene

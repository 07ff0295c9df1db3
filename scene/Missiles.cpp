#include <cmath>
#include <cstddef>
#include <numbers>

#include "scene/Pools.h"
#include "scene/Scene.h"

namespace scene {
namespace {

constexpr Extended kPi = std::numbers::pi_v<Extended>;
constexpr Extended kLaunchSpeed = 15;
constexpr Extended kLaunchLife = 400;
constexpr Extended kMaxTurn = kPi / 15;
// Launch chance: a draw of 495 or more out of 500.
constexpr uint32_t kLaunchDraws = 500;
constexpr uint32_t kLaunchAbove = 495;
// A turn strictly inside this band counts as on course.
constexpr Extended kOnCourse = kPi / 90;
constexpr Extended kMinSpeed = 1;
constexpr Extended kMaxSpeed = 15;
constexpr Extended kCollisionDistance = 12;

// Fills a missile's outline with its model turned to the heading and placed
// at the missile's pixel.
template <std::size_t N>
void PlaceTurned(const TPoint (&model)[N], Extended heading, int32_t x, int32_t y, TPoint (&outline)[N]) {
  TPoint turned[N];
  for (std::size_t j = 0; j < N; ++j) RotatePoint(model[j], turned[j], heading);
  PlaceOutline(turned, x, y, outline);
}

}  // namespace

void Scene::LaunchMissile() {
  TMissile* slot = FirstFreeSlot(state_.Missiles);
  if (slot == nullptr) return;
  // The draw is spent even during a capture, so the sequence advances alike.
  if (RandomBelow(kLaunchDraws) < kLaunchAbove) return;
  if (state_.Capturing) return;

  // Not straight at the pointer: its direction mirrored about the up-right
  // diagonal and turned 3 degrees further, left unreduced.
  slot->Heading = (AimAt(pointer_) + 3 * kPi / 2) + kPi / 60;
  slot->Speed = kLaunchSpeed;
  slot->Life = kLaunchLife;
  slot->X = 0;
  slot->Y = input_.ScreenHeight;
  slot->MaxTurn = kMaxTurn;
}

void Scene::SteerMissiles() {
  const TPoint pointer = pointer_;
  for (auto& missile : state_.Missiles) {
    if (IsFree(missile)) continue;
    state_.TargetBearing = BearingOf(pointer.X - missile.X, pointer.Y - missile.Y);

    Extended turn = state_.TargetBearing - missile.Heading;
    if (turn < -kPi) turn += 2 * kPi;
    if (turn > kPi) turn -= 2 * kPi;

    // Slows while turning, speeds up while on course; judged before the limit.
    const Extended s = (-kOnCourse < turn && turn < kOnCourse) ? missile.Speed + 1 : missile.Speed - 1;
    missile.Speed = s > kMaxSpeed ? kMaxSpeed : (s < kMinSpeed ? kMinSpeed : s);

    if (turn < -missile.MaxTurn) {
      turn = -missile.MaxTurn;
    } else if (turn > missile.MaxTurn) {
      turn = missile.MaxTurn;
    }
    missile.Heading += turn;
    if (missile.Heading >= 2 * kPi) {
      missile.Heading -= 2 * kPi;
    } else if (missile.Heading < 0) {
      missile.Heading += 2 * kPi;
    }

    missile.X += StepX(missile.Heading, missile.Speed);
    missile.Y += StepY(missile.Heading, missile.Speed);
    missile.Life -= 1;

    // Its last step can still hit.
    if (HitsPointer(pointer, missile.X, missile.Y)) {
      missile.Life = -1;
      StartCapture(pointer);
    }
  }
  for (int32_t a = 0; a < kMissileSlots; ++a) CollideMissile(a);
}

void Scene::CollideMissile(int32_t a) {
  // Slot a's own life is not looked at: a spent or never-launched slot still
  // destroys missiles that come near where it stands.
  TMissile& from = state_.Missiles[a];
  for (int32_t i = 0; i < kMissileSlots; ++i) {
    TMissile& other = state_.Missiles[i];
    if (i == a || IsFree(other)) continue;
    const Extended dx = other.X - from.X;
    const Extended dy = other.Y - from.Y;
    if (std::sqrt(dx * dx + dy * dy) < kCollisionDistance) {
      other.Life = -1;
      from.Life = -1;
      SpawnExplosion(from.X, from.Y, 1.5L);
      PlayExplosionSound();
    }
  }
}

void Scene::AddMissileRegions() {
  for (auto& missile : state_.Missiles) {
    if (IsFree(missile)) continue;
    const int32_t x = Trunc(missile.X);
    const int32_t y = Trunc(missile.Y);
    PlaceTurned(MissileBodyShape, missile.Heading, x, y, missile.Body);
    PlaceTurned(MissileFlameShape, missile.Heading, x, y, missile.Flame);
  }
}

void Scene::PaintMissiles() {
  for (const auto& missile : state_.Missiles) {
    if (IsFree(missile)) continue;
    SetPaint(platform::clBlue, platform::clBlack, 2);
    AddPolygon(missile.Body);
    SetPaint(platform::clRed, platform::clYellow, 1);
    AddPolygon(missile.Flame);
  }
}

}  // namespace scene

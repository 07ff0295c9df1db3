#include <cmath>
#include <cstddef>
#include <numbers>

#include "scene/DrawingUnit.h"
#include "scene/FrameShape.h"
#include "scene/Pools.h"
#include "scene/ShapeDefinitionsUnit.h"

namespace DrawingUnit {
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

void LaunchMissile() {
  TMissile* slot = FirstFreeSlot(Scene.Missiles);
  if (slot == nullptr) return;
  // The draw is spent even during a capture, so the sequence advances alike.
  if (RandomBelow(kLaunchDraws) < kLaunchAbove) return;
  if (Scene.Capturing) return;

  TPoint pointer{};
  platform::GetCursorPos(pointer);
  // Not straight at the pointer: its direction mirrored about the up-right
  // diagonal and turned 3 degrees further, left unreduced.
  slot->Heading = (AimAt(pointer, platform::ScreenHeight()) + 3 * kPi / 2) + kPi / 60;
  slot->Speed = kLaunchSpeed;
  slot->Life = kLaunchLife;
  slot->X = 0;
  slot->Y = platform::ScreenHeight();
  slot->MaxTurn = kMaxTurn;
}

void SteerMissiles() {
  for (auto& missile : Scene.Missiles) {
    if (IsFree(missile)) continue;
    TPoint pointer{};
    platform::GetCursorPos(pointer);
    Scene.TargetBearing = BearingOf(pointer.X - missile.X, pointer.Y - missile.Y);

    Extended turn = Scene.TargetBearing - missile.Heading;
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

void CollideMissile(int32_t a) {
  // Slot a's own life is not looked at: a spent or never-launched slot still
  // destroys missiles that come near where it stands.
  TMissile& from = Scene.Missiles[a];
  for (int32_t i = 0; i < kMissileSlots; ++i) {
    TMissile& other = Scene.Missiles[i];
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

void AddMissileRegions() {
  for (auto& missile : Scene.Missiles) {
    if (IsFree(missile)) continue;
    const int32_t x = Trunc(missile.X);
    const int32_t y = Trunc(missile.Y);
    PlaceTurned(ShapeDefinitionsUnit::MissileBodyShape, missile.Heading, x, y, missile.Body);
    MergeOutline(missile.Body);
    PlaceTurned(ShapeDefinitionsUnit::MissileFlameShape, missile.Heading, x, y, missile.Flame);
    MergeOutline(missile.Flame);
  }
}

void PaintMissiles(TCanvas& canvas) {
  for (const auto& missile : Scene.Missiles) {
    if (IsFree(missile)) continue;
    canvas.SetPenColor(platform::clBlue);
    canvas.SetBrushColor(platform::clBlack);
    canvas.SetPenWidth(2);
    canvas.Polygon(missile.Body);
    canvas.SetPenColor(platform::clRed);
    canvas.SetBrushColor(platform::clYellow);
    canvas.SetPenWidth(1);
    canvas.Polygon(missile.Flame);
  }
}

}  // namespace DrawingUnit

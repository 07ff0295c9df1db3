#include <cmath>

#include "scene/DrawingUnit.h"
#include "scene/FrameShape.h"
#include "scene/Pools.h"
#include "scene/ShapeDefinitionsUnit.h"

namespace DrawingUnit {
namespace {

constexpr Extended kBulletSpeed = 10;
// How far past an edge a bullet may fly before it is dropped.
constexpr Extended kEdgeSlack = 5;

}  // namespace

void ResetBullets() {
  Scene.CaptureY = -1;
  Scene.Capturing = false;
  for (auto& bullet : Scene.Bullets) bullet.Active = 0;
}

void FireBullet() {
  TBullet* slot = FirstFreeSlot(Scene.Bullets);
  if (slot == nullptr) return;
  // The draw is spent even during a capture, so the sequence advances alike.
  if (RandomBelow(100) > 1) return;
  if (Scene.Capturing) return;

  TPoint pointer{};
  platform::GetCursorPos(pointer);
  const Extended a = AimAt(pointer, platform::ScreenHeight());
  slot->VelX = std::cos(a) * kBulletSpeed;
  slot->VelY = std::sin(a) * -kBulletSpeed;
  slot->Active = 1;
  slot->X = 0;
  slot->Y = platform::ScreenHeight();
}

void MoveBullets() {
  TPoint pointer{};
  platform::GetCursorPos(pointer);
  for (auto& bullet : Scene.Bullets) {
    if (IsFree(bullet)) continue;
    bullet.X += bullet.VelX;
    bullet.Y += bullet.VelY;
    if (bullet.X < -kEdgeSlack || bullet.X > platform::ScreenWidth() + kEdgeSlack || bullet.Y < -kEdgeSlack ||
        bullet.Y > platform::ScreenHeight() + kEdgeSlack) {
      bullet.Active = 0;
      continue;
    }
    if (HitsPointer(pointer, bullet.X, bullet.Y)) {
      bullet.Active = 0;
      StartCapture(pointer);
    }
  }
}

void AddBulletRegions() {
  for (auto& bullet : Scene.Bullets) {
    if (IsFree(bullet)) continue;
    PlaceOutline(ShapeDefinitionsUnit::BulletShape, Trunc(bullet.X), Trunc(bullet.Y), bullet.Outline);
    MergeOutline(bullet.Outline);
  }
}

void PaintBullets(TCanvas& canvas) {
  PaintShowing(canvas, Scene.Bullets, platform::clRed, platform::clBlack);
}

}  // namespace DrawingUnit

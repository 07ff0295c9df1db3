/*
 * Fires bullets from the bottom-left corner at the pointer, flies them, and lays out and paints
 * those in flight. Each takes a slot in a fixed pool and frees it on leaving the screen or
 * hitting. Painting reads the outlines the layout left in the slots, so the layout must run first.
 */
#include <cmath>

#include "scene/Pools.h"
#include "scene/Scene.h"

namespace scene {
namespace {

constexpr Extended kBulletSpeed = 10;
// How far past an edge a bullet may fly before it is dropped.
constexpr Extended kEdgeSlack = 5;

}  // namespace

void Scene::ResetBullets() {
  state_.CaptureY = -1;
  state_.Capturing = false;
  for (auto& bullet : state_.Bullets) bullet.Active = 0;
}

void Scene::FireBullet() {
  TBullet* slot = FirstFreeSlot(state_.Bullets);
  // A full pool returns before the draw and spends none.
  if (slot == nullptr) return;
  // The draw is spent even during a capture, so the sequence advances alike.
  if (RandomBelow(100) > 1) return;
  if (state_.Capturing) return;

  const Extended a = AimAt(pointer_);
  slot->VelX = std::cos(a) * kBulletSpeed;
  // Screen y grows downward, hence the minus: an aim of 45 degrees gives about (7.07, -7.07).
  slot->VelY = std::sin(a) * -kBulletSpeed;
  slot->Active = 1;
  slot->X = 0;
  slot->Y = input_.ScreenHeight;
}

void Scene::MoveBullets() {
  const TPoint pointer = pointer_;
  for (auto& bullet : state_.Bullets) {
    if (IsFree(bullet)) continue;
    bullet.X += bullet.VelX;
    bullet.Y += bullet.VelY;
    if (bullet.X < -kEdgeSlack || bullet.X > input_.ScreenWidth + kEdgeSlack || bullet.Y < -kEdgeSlack ||
        bullet.Y > input_.ScreenHeight + kEdgeSlack) {
      bullet.Active = 0;
      continue;
    }
    // Two bullets can hit in one tick; each then starts the capture afresh.
    if (HitsPointer(pointer, bullet.X, bullet.Y)) {
      bullet.Active = 0;
      StartCapture(pointer);
    }
  }
}

void Scene::AddBulletRegions() {
  for (auto& bullet : state_.Bullets) {
    if (IsFree(bullet)) continue;
    PlaceOutline(BulletShape, Trunc(bullet.X), Trunc(bullet.Y), bullet.Outline);
  }
}

void Scene::PaintBullets() {
  SetPaint(platform::clRed, platform::clBlack, 2);
  for (const auto& bullet : state_.Bullets) {
    if (!IsFree(bullet)) AddPolygon(bullet.Outline, bullet.Active == 1);
  }
}

}  // namespace scene

#include <cmath>

#include "scene/DrawingUnit.h"
#include "scene/FrameShape.h"
#include "scene/ShapeDefinitionsUnit.h"

namespace DrawingUnit {
namespace {

constexpr Extended kBulletSpeed = 10;
// How far past an edge a bullet may fly before it is dropped.
constexpr Extended kEdgeSlack = 5;
// Half the side of the open square around the pointer that counts as a hit.
constexpr int32_t kHitReach = 8;

}  // namespace

void ResetBullets() {
  Scene.CaptureY = -1;
  Scene.Capturing = false;
  for (auto& bullet : Scene.Bullets) bullet.Active = 0;
}

void FireBullet() {
  TBullet* slot = nullptr;
  for (auto& bullet : Scene.Bullets) {
    if (bullet.Active == 0) {
      slot = &bullet;
      break;
    }
  }
  if (slot == nullptr) return;
  // The draw is spent even during a capture, so the sequence advances alike.
  if (RandomBelow(100) > 1) return;
  if (Scene.Capturing) return;

  TPoint pointer{};
  platform::GetCursorPos(pointer);
  const int32_t h = platform::ScreenHeight();
  Extended dx = pointer.X;
  if (dx == 0) dx = 0.000000001L;
  const Extended dy = h - pointer.Y;
  Scene.AimSlope = dy / dx;
  const Extended a = std::atan(Scene.AimSlope);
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
    if (bullet.Active == 0) continue;
    bullet.X += bullet.VelX;
    bullet.Y += bullet.VelY;
    if (bullet.X < -kEdgeSlack || bullet.X > platform::ScreenWidth() + kEdgeSlack || bullet.Y < -kEdgeSlack ||
        bullet.Y > platform::ScreenHeight() + kEdgeSlack) {
      bullet.Active = 0;
      continue;
    }
    if (pointer.X - kHitReach < bullet.X && bullet.X < pointer.X + kHitReach && pointer.Y - kHitReach < bullet.Y &&
        bullet.Y < pointer.Y + kHitReach) {
      bullet.Active = 0;
      Scene.CaptureX = pointer.X;
      Scene.CaptureY = pointer.Y;
      Scene.Capturing = true;
      SpawnExplosion(pointer.X, pointer.Y, 2.5L);
      PlayExplosionSound();
    }
  }
}

void AddBulletRegions() {
  for (auto& bullet : Scene.Bullets) {
    if (bullet.Active == 0) continue;
    const int32_t x = Trunc(bullet.X);
    const int32_t y = Trunc(bullet.Y);
    for (int j = 0; j < 4; ++j) {
      bullet.Outline[j] = {x + ShapeDefinitionsUnit::BulletShape[j].X, y + ShapeDefinitionsUnit::BulletShape[j].Y};
    }
    MergePiece(platform::CreatePolygonRgn(bullet.Outline, 4));
  }
}

void PaintBullets(TCanvas& canvas) {
  canvas.SetPenColor(platform::clRed);
  canvas.SetBrushColor(platform::clBlack);
  canvas.SetPenWidth(2);
  for (const auto& bullet : Scene.Bullets) {
    if (bullet.Active == 1) canvas.Polygon(bullet.Outline, 4);
  }
}

}  // namespace DrawingUnit

#include <cmath>

#include "scene/Pools.h"
#include "scene/Scene.h"

namespace scene {
namespace {

// The mound: the circle of radius 20 about the pivot (0, H).
constexpr int32_t kMoundRadius = 20;

platform::TRect MoundBox(int32_t h) { return {-kMoundRadius, h - kMoundRadius, kMoundRadius, h + kMoundRadius}; }

}  // namespace

Extended Scene::AimAt(const TPoint& pointer) {
  // A pointer in the leftmost column counts as 1e-9 px to its right, so the
  // slope stays finite.
  const Extended run = pointer.X == 0 ? 0.000000001L : pointer.X;
  const Extended rise = input_.ScreenHeight - pointer.Y;
  state_.AimSlope = rise / run;
  return std::atan(state_.AimSlope);
}

void Scene::AddLauncherRegion() {
  const int32_t h = input_.ScreenHeight;
  state_.AimAngle = AimAt(pointer_);
  // The barrel is modelled y-up about the pivot and flipped onto the screen.
  for (int i = 0; i < kLauncherPoints; ++i) {
    TPoint turned{};
    RotatePoint(LauncherShape[i], turned, state_.AimAngle);
    state_.LauncherOutline[i] = {turned.X, h - turned.Y};
  }
}

void Scene::PaintLauncher() {
  SetPaint(platform::clBlue, platform::clRed, 2);
  AddPolygon(state_.LauncherOutline).Essential = true;
  AddEllipse(MoundBox(input_.ScreenHeight));
}

}  // namespace scene

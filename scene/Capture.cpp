#include <algorithm>

#include "scene/Pools.h"
#include "scene/Scene.h"

namespace scene {
namespace {

constexpr int32_t kSinkPerTick = 5;
// The capture ends once its point is this far below the bottom edge.
constexpr int32_t kReleaseDepth = 50;
// Half the side of the box the captured pointer is held in.
constexpr int32_t kHoldReach = 4;
// Half the side of the open square about the pointer that counts as a hit.
constexpr int32_t kHitReach = 8;
// The size of the explosion that marks a capture's start.
constexpr Extended kCaptureBlast = 2.5L;

// The canopy: the part of this ellipse above the cords' top line.
platform::TRect CanopyBox(int32_t cx, int32_t cy) { return {cx - 45, cy - 55, cx + 45, cy - 35}; }
platform::TRect CanopyClip(int32_t cx, int32_t cy) { return {cx - 45, cy - 55, cx + 45, cy - 40}; }

}  // namespace

bool Scene::HitsPointer(const TPoint& pointer, Extended x, Extended y) {
  return pointer.X - kHitReach < x && x < pointer.X + kHitReach && pointer.Y - kHitReach < y &&
         y < pointer.Y + kHitReach;
}

void Scene::StartCapture(const TPoint& pointer) {
  state_.CaptureX = pointer.X;
  state_.CaptureY = pointer.Y;
  state_.Capturing = true;
  SpawnExplosion(pointer.X, pointer.Y, kCaptureBlast);
  PlayExplosionSound();
}

void Scene::DescendCapture() {
  if (!state_.Capturing) return;
  state_.CaptureY += kSinkPerTick;
  const int32_t cx = state_.CaptureX;
  const int32_t cy = state_.CaptureY;
  if (cy < input_.ScreenHeight + kReleaseDepth) {
    frame_.Pointer.MoveTo = TPoint{cx, cy};
    frame_.Pointer.Confine = platform::TRect{cx - kHoldReach, cy - kHoldReach, cx + kHoldReach, cy + kHoldReach};
    // The rest of the tick sees the pointer where the move put it; the box
    // holds it there already.
    pointer_ = platform::ClampInto({cx, cy}, input_.PointerReach);
  } else {
    frame_.Pointer.Confine.reset();
    state_.CaptureY = -1;
    state_.Capturing = false;
  }
}

void Scene::UpdatePointerVisibility() {
  AddArrowRegion();
  // The count goes one way and back, and ends hidden (below 0) or shown.
  state_.DisplayCount = state_.Capturing ? std::min(state_.DisplayCount, -1) : std::max(state_.DisplayCount, 0);
  frame_.Pointer.DisplayCount = state_.DisplayCount;
}

void Scene::AddArrowRegion() {
  if (!state_.Capturing) return;
  PlaceOutline(ArrowShape, state_.CaptureX, state_.CaptureY, state_.ArrowOutline);
}

void Scene::AddParachuteRegion() {
  if (!state_.Capturing) return;
  PlaceOutline(ParachuteShape, state_.CaptureX, state_.CaptureY, state_.ParachuteOutline);
}

void Scene::PaintParachute() {
  if (!state_.Capturing) return;
  SetPaint(platform::clMaroon, platform::clGreen, 4);
  AddEllipse(CanopyBox(state_.CaptureX, state_.CaptureY)).ShapeClip = CanopyClip(state_.CaptureX, state_.CaptureY);
  AddPolygon(state_.ParachuteOutline);
}

// The arrow is a cut-out: part of the window, painted in nothing but the
// window's own colour.
void Scene::PaintArrow() {
  if (state_.Capturing) AddPolygon(state_.ArrowOutline, false);
}

}  // namespace scene

#include "scene/DrawingUnit.h"
#include "scene/FrameShape.h"
#include "scene/ShapeDefinitionsUnit.h"

namespace DrawingUnit {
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

bool HitsPointer(const TPoint& pointer, Extended x, Extended y) {
  return pointer.X - kHitReach < x && x < pointer.X + kHitReach && pointer.Y - kHitReach < y &&
         y < pointer.Y + kHitReach;
}

void StartCapture(const TPoint& pointer) {
  Scene.CaptureX = pointer.X;
  Scene.CaptureY = pointer.Y;
  Scene.Capturing = true;
  SpawnExplosion(pointer.X, pointer.Y, kCaptureBlast);
  PlayExplosionSound();
}

void DescendCapture() {
  if (!Scene.Capturing) return;
  Scene.CaptureY += kSinkPerTick;
  const int32_t cx = Scene.CaptureX;
  const int32_t cy = Scene.CaptureY;
  if (cy < platform::ScreenHeight() + kReleaseDepth) {
    const platform::TRect hold{cx - kHoldReach, cy - kHoldReach, cx + kHoldReach, cy + kHoldReach};
    platform::SetCursorPos(cx, cy);
    platform::ClipCursor(&hold);
  } else {
    platform::ClipCursor(nullptr);
    Scene.CaptureY = -1;
    Scene.Capturing = false;
  }
}

void UpdatePointerVisibility() {
  AddArrowRegion();
  if (Scene.Capturing) {
    platform::ShowCursor(true);
    while (platform::ShowCursor(false) >= 0) {
    }
  } else {
    platform::ShowCursor(false);
    while (platform::ShowCursor(true) < 0) {
    }
  }
}

void AddArrowRegion() {
  if (!Scene.Capturing) return;
  PlaceOutline(ShapeDefinitionsUnit::ArrowShape, Scene.CaptureX, Scene.CaptureY, Scene.ArrowOutline);
  MergeOutline(Scene.ArrowOutline);
}

void AddParachuteRegion() {
  if (!Scene.Capturing) return;
  const int32_t cx = Scene.CaptureX;
  const int32_t cy = Scene.CaptureY;
  PlaceOutline(ShapeDefinitionsUnit::ParachuteShape, cx, cy, Scene.ParachuteOutline);
  MergeOutline(Scene.ParachuteOutline);

  const platform::TRect box = CanopyBox(cx, cy);
  const platform::TRect clip = CanopyClip(cx, cy);
  HRGN canopy = platform::CreateEllipticRgn(box.Left, box.Top, box.Right, box.Bottom);
  HRGN above = platform::CreateRectRgn(clip.Left, clip.Top, clip.Right, clip.Bottom);
  platform::CombineRgn(canopy, canopy, above, platform::RGN_AND);
  platform::DeleteObject(above);
  MergePiece(canopy);
}

void PaintParachute(TCanvas& canvas) {
  if (!Scene.Capturing) return;
  const platform::TRect box = CanopyBox(Scene.CaptureX, Scene.CaptureY);
  canvas.SetPenColor(platform::clMaroon);
  canvas.SetBrushColor(platform::clGreen);
  canvas.SetPenWidth(4);
  canvas.Ellipse(box.Left, box.Top, box.Right, box.Bottom);
  canvas.Polygon(Scene.ParachuteOutline);
}

}  // namespace DrawingUnit

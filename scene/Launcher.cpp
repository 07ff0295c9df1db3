#include <cmath>

#include "scene/DrawingUnit.h"
#include "scene/FrameShape.h"
#include "scene/ShapeDefinitionsUnit.h"

namespace DrawingUnit {
namespace {

// The mound: the circle of radius 20 about the pivot (0, H).
constexpr int32_t kMoundRadius = 20;

}  // namespace

Extended AimAt(const TPoint& pointer, int32_t screenHeight) {
  // A pointer in the leftmost column counts as a hair to its right, so the
  // slope stays finite.
  const Extended run = pointer.X == 0 ? 0.000000001L : pointer.X;
  const Extended rise = screenHeight - pointer.Y;
  Scene.AimSlope = rise / run;
  return std::atan(Scene.AimSlope);
}

void AddLauncherRegion() {
  const int32_t h = platform::ScreenHeight();
  MergePiece(platform::CreateEllipticRgn(-kMoundRadius, h - kMoundRadius, kMoundRadius, h + kMoundRadius));

  TPoint pointer{};
  platform::GetCursorPos(pointer);
  Scene.AimAngle = AimAt(pointer, h);

  // The barrel is modelled y-up about the pivot and flipped onto the screen.
  for (int i = 0; i < ShapeDefinitionsUnit::kLauncherPoints; ++i) {
    TPoint turned{};
    RotatePoint(ShapeDefinitionsUnit::LauncherShape[i], turned, Scene.AimAngle);
    Scene.LauncherOutline[i] = {turned.X, h - turned.Y};
  }
  if (MergeOutline(Scene.LauncherOutline) == platform::RGN_ERROR) {
    platform::MessageBeep(platform::MB_OK);
  }
}

void PaintLauncher(TCanvas& canvas) {
  const int32_t h = platform::ScreenHeight();
  canvas.SetPenColor(platform::clBlue);
  canvas.SetBrushColor(platform::clRed);
  canvas.SetPenWidth(2);
  canvas.Polygon(Scene.LauncherOutline);
  canvas.Ellipse(-kMoundRadius, h - kMoundRadius, kMoundRadius, h + kMoundRadius);
}

}  // namespace DrawingUnit

#include <cmath>

#include "scene/DrawingUnit.h"
#include "scene/FrameShape.h"
#include "scene/ShapeDefinitionsUnit.h"

namespace DrawingUnit {
namespace {

// The mound: the circle of radius 20 about the pivot (0, H).
constexpr int32_t kMoundRadius = 20;

}  // namespace

void AddLauncherRegion() {
  const int32_t h = platform::ScreenHeight();
  MergePiece(platform::CreateEllipticRgn(-kMoundRadius, h - kMoundRadius, kMoundRadius, h + kMoundRadius));

  TPoint pointer{};
  platform::GetCursorPos(pointer);
  Extended run = pointer.X;
  const Extended rise = h - pointer.Y;
  if (run == 0) run = 0.000000001L;
  Scene.AimSlope = rise / run;
  Scene.AimAngle = std::atan(Scene.AimSlope);

  // The barrel is modelled y-up about the pivot and flipped onto the screen.
  for (int i = 0; i < 8; ++i) {
    TPoint turned{};
    RotatePoint(ShapeDefinitionsUnit::LauncherShape[i], turned, Scene.AimAngle);
    Scene.LauncherOutline[i] = {turned.X, h - turned.Y};
  }
  if (MergePiece(platform::CreatePolygonRgn(Scene.LauncherOutline, 8)) == platform::RGN_ERROR) {
    platform::MessageBeep(platform::MB_OK);
  }
}

void PaintLauncher(TCanvas& canvas) {
  const int32_t h = platform::ScreenHeight();
  canvas.SetPenColor(platform::clBlue);
  canvas.SetBrushColor(platform::clRed);
  canvas.SetPenWidth(2);
  canvas.Polygon(Scene.LauncherOutline, 8);
  canvas.Ellipse(-kMoundRadius, h - kMoundRadius, kMoundRadius, h + kMoundRadius);
}

}  // namespace DrawingUnit

#include "scene/DrawingUnit.h"
#include "scene/FrameShape.h"

namespace DrawingUnit {

TScene Scene;

const TScene& SceneView() { return Scene; }

void PrepareOverlay(HWND window) {
  ResetBullets();
  ResetExplosions();
  // Until the first tick the window shows only the seed square.
  Scene.FrameRegion = platform::CreateRectRgn(0, 0, 1, 1);
  HandOverFrameRegion(window);
  // Held back, never handed over: the first tick's build destroys it.
  BuildFrameRegion();
  while (platform::ShowCursor(false) >= 0) {
  }
}

void FrameTick(HWND window, TCanvas& canvas) {
  FireBullet();
  LaunchMissile();
  MoveBullets();
  SteerMissiles();
  DescendCapture();
  BuildFrameRegion();
  HandOverFrameRegion(window);
  PaintFrame(canvas);
}

void BuildFrameRegion() {
  if (Scene.FrameRegion != nullptr) platform::DeleteObject(Scene.FrameRegion);
  Scene.FrameRegion = platform::CreateRectRgn(0, 0, 1, 1);
  AddLauncherRegion();
  AddParachuteRegion();
  AddBulletRegions();
  AddMissileRegions();
  AddExplosionRegions();
  UpdatePointerVisibility();
}

void HandOverFrameRegion(HWND window) {
  // Without a seed square there is no shape: the window keeps its last one,
  // since a window without a region would cover the whole desktop.
  if (Scene.FrameRegion == nullptr) return;
  if (!platform::SetWindowRgn(window, Scene.FrameRegion, true)) platform::DeleteObject(Scene.FrameRegion);
  Scene.FrameRegion = nullptr;
}

void PaintFrame(TCanvas& canvas) {
  PaintBullets(canvas);
  PaintMissiles(canvas);
  PaintParachute(canvas);
  PaintLauncher(canvas);
  PaintExplosions(canvas);
}

}  // namespace DrawingUnit

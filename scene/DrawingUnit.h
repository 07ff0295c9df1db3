// The scene: the animation's procedures, run by the overlay that hosts it.
// The scene reaches the desktop only through platform/Platform.h.
#pragma once

#include <cstdint>

#include "platform/Platform.h"
#include "scene/SceneState.h"

namespace DrawingUnit {

using platform::HWND;
using platform::TCanvas;

// Plane geometry and chance.
int32_t Trunc(Extended value);
Extended BearingOf(Extended x, Extended y);
void RotatePoint(const TPoint& p, TPoint& q, Extended angle);
Extended StepX(Extended heading, Extended speed);
Extended StepY(Extended heading, Extended speed);
uint32_t RandomBelow(uint32_t n);

// The overlay's set-up, once the model outlines are filled and the window is
// sized: clears the pools and the capture, gives the window the seed square,
// builds a first frame shape that is held back, and hides the pointer.
void PrepareOverlay(HWND window);

// One frame tick: fire, move, sink a capture, build the frame shape, hand it
// to the window, paint.
void FrameTick(HWND window, TCanvas& canvas);

// The tick's steps, in the order the tick runs them.
void FireBullet();
void LaunchMissile();
void MoveBullets();
void SteerMissiles();
void DescendCapture();
void BuildFrameRegion();
void HandOverFrameRegion(HWND window);
void PaintFrame(TCanvas& canvas);

// Aims from the launcher's pivot (0, H) at the pointer: keeps the slope in
// AimSlope and returns its angle.
Extended AimAt(const TPoint& pointer, int32_t screenHeight);
// Whether a figure at (x, y) hits the pointer: strictly inside the square of
// side 16 centred on it.
bool HitsPointer(const TPoint& pointer, Extended x, Extended y);
// A hit captures the pointer where it stands: the capture point, a large
// explosion there and the sound.
void StartCapture(const TPoint& pointer);

// Frees every bullet and also ends any capture.
void ResetBullets();
void ResetExplosions();
void SpawnExplosion(Extended x, Extended y, Extended scale);
void PlayExplosionSound();
void CollideMissile(int32_t a);

// The pieces of the frame shape, in the order the build merges them.
void AddLauncherRegion();
void AddParachuteRegion();
void AddBulletRegions();
void AddMissileRegions();
void AddExplosionRegions();
// Merges the arrow while a capture runs, then hides or shows the pointer.
void UpdatePointerVisibility();
void AddArrowRegion();

// The figures, in the order the paint pass draws them.
void PaintBullets(TCanvas& canvas);
void PaintMissiles(TCanvas& canvas);
void PaintParachute(TCanvas& canvas);
void PaintLauncher(TCanvas& canvas);
void PaintExplosions(TCanvas& canvas);

// A read-only view of the whole scene.
const TScene& SceneView();

}  // namespace DrawingUnit

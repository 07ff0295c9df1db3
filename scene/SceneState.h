// The whole state of the animation: fixed tables that live as long as the
// process and start at zero. The scene's files write it, and so do the tests
// and benchmarks to stage a situation; korvex-sim only reads it, through
// DrawingUnit::SceneView().
#pragma once

#include <cstdint>

#include "platform/Platform.h"
#include "scene/ShapeDefinitionsUnit.h"

namespace DrawingUnit {

using platform::Extended;
using platform::HRGN;
using platform::TPoint;

inline constexpr int kBulletSlots = 20;
inline constexpr int kExplosionSlots = 20;
inline constexpr int kMissileSlots = 5;

struct TBullet {
  uint8_t Active;  // 1 in flight, 0 free
  Extended VelX, VelY;
  Extended X, Y;
  TPoint Outline[ShapeDefinitionsUnit::kBulletPoints];
};

struct TExplosion {
  uint8_t Active;  // 1 showing, 0 free
  Extended X, Y;
  Extended Scale;
  TPoint Outline[ShapeDefinitionsUnit::kExplosionPoints];
};

struct TMissile {
  Extended X, Y;
  Extended Heading;
  Extended Speed;
  Extended Life;  // in flight while above 0
  Extended MaxTurn;
  TPoint Body[ShapeDefinitionsUnit::kMissileBodyPoints];
  TPoint Flame[ShapeDefinitionsUnit::kMissileFlamePoints];
};

struct TScene {
  Extended AimAngle;
  TPoint LauncherOutline[ShapeDefinitionsUnit::kLauncherPoints];
  Extended AimSlope;
  TBullet Bullets[kBulletSlots];
  TPoint ParachuteOutline[ShapeDefinitionsUnit::kParachutePoints];
  Extended TargetBearing;
  TExplosion Explosions[kExplosionSlots];
  TMissile Missiles[kMissileSlots];
  int32_t CaptureX;
  int32_t CaptureY;
  // A capture is in progress. Kept apart from CaptureY so that a pointer
  // above the screen (y = -1 and below) is captured like any other.
  bool Capturing;
  TPoint ArrowOutline[ShapeDefinitionsUnit::kArrowPoints];
  // The frame shape being built, or built and not yet handed to the window.
  HRGN FrameRegion;
  // The random generator's state: zero at start and never seeded.
  uint32_t RandSeed;
};

extern TScene Scene;

}  // namespace DrawingUnit

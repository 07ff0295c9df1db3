// The whole state of the animation: fixed tables, all zero at the start.
#pragma once

#include <cstdint>
#include <limits>

#include "platform/Geometry.h"
#include "scene/Shapes.h"

namespace scene {

// Extended reals: the x87 80-bit format, which every step of the animation
// is computed in. Anything narrower changes the animation's last bits.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "Korvex needs long double to be the 80-bit extended format (x86 with GCC)");

inline constexpr int kBulletSlots = 20;
inline constexpr int kExplosionSlots = 20;
inline constexpr int kMissileSlots = 5;

struct TBullet {
  uint8_t Active;  // 1 in flight, 0 free
  Extended VelX, VelY;
  Extended X, Y;
  TPoint Outline[kBulletPoints];
};

struct TExplosion {
  uint8_t Active;  // 1 showing, 0 free
  Extended X, Y;
  Extended Scale;
  TPoint Outline[kExplosionPoints];
};

struct TMissile {
  Extended X, Y;
  Extended Heading;
  Extended Speed;
  Extended Life;  // in flight while above 0
  Extended MaxTurn;
  TPoint Body[kMissileBodyPoints];
  TPoint Flame[kMissileFlamePoints];
};

struct TScene {
  Extended AimAngle;
  TPoint LauncherOutline[kLauncherPoints];
  Extended AimSlope;
  TBullet Bullets[kBulletSlots];
  TPoint ParachuteOutline[kParachutePoints];
  Extended TargetBearing;
  TExplosion Explosions[kExplosionSlots];
  TMissile Missiles[kMissileSlots];
  int32_t CaptureX;
  int32_t CaptureY;
  // A capture is in progress. Kept apart from CaptureY so that a pointer
  // above the screen (y = -1 and below) is captured like any other.
  bool Capturing;
  TPoint ArrowOutline[kArrowPoints];
  // The pointer's display count: shown while 0 or more.
  int DisplayCount;
  // The random generator's state: zero at start and never seeded.
  uint32_t RandSeed;
};

}  // namespace scene

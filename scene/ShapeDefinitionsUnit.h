// The model outlines every figure is made from, in whole pixels relative to
// the figure's reference point. All (0, 0) until DefineShapes fills them.
#pragma once

#include "platform/Geometry.h"

namespace ShapeDefinitionsUnit {

using platform::TPoint;

// How many points each model has; the figures' outlines in the scene's
// tables are sized from these.
inline constexpr int kLauncherPoints = 8;
inline constexpr int kMissileBodyPoints = 5;
inline constexpr int kMissileFlamePoints = 7;
inline constexpr int kBulletPoints = 4;
inline constexpr int kParachutePoints = 11;
inline constexpr int kExplosionPoints = 14;
inline constexpr int kArrowPoints = 8;

extern TPoint LauncherShape[kLauncherPoints];
extern TPoint MissileBodyShape[kMissileBodyPoints];
extern TPoint MissileFlameShape[kMissileFlamePoints];
extern TPoint BulletShape[kBulletPoints];
extern TPoint ParachuteShape[kParachutePoints];
extern TPoint ExplosionShape[kExplosionPoints];
extern TPoint ArrowShape[kArrowPoints];

void DefineShapes();

}  // namespace ShapeDefinitionsUnit

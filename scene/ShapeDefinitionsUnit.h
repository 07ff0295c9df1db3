// The model outlines every figure is made from, in whole pixels relative to
// the figure's reference point. All (0, 0) until DefineShapes fills them.
#pragma once

#include "platform/Geometry.h"

namespace ShapeDefinitionsUnit {

using platform::TPoint;

extern TPoint LauncherShape[8];
extern TPoint MissileBodyShape[5];
extern TPoint MissileFlameShape[7];
extern TPoint BulletShape[4];
extern TPoint ParachuteShape[11];
extern TPoint ExplosionShape[14];
extern TPoint ArrowShape[8];

void DefineShapes();

}  // namespace ShapeDefinitionsUnit

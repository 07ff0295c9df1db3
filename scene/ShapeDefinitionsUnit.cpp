#include "scene/ShapeDefinitionsUnit.h"

#include <algorithm>
#include <cstddef>

namespace ShapeDefinitionsUnit {

TPoint LauncherShape[kLauncherPoints];
TPoint MissileBodyShape[kMissileBodyPoints];
TPoint MissileFlameShape[kMissileFlamePoints];
TPoint BulletShape[kBulletPoints];
TPoint ParachuteShape[kParachutePoints];
TPoint ExplosionShape[kExplosionPoints];
TPoint ArrowShape[kArrowPoints];

namespace {

// The point list must have exactly as many points as the table.
template <std::size_t N>
void Fill(TPoint (&table)[N], const TPoint (&points)[N]) {
  std::copy_n(points, N, table);
}

}  // namespace

void DefineShapes() {
  // A barrel along +X from the pivot: a shaft, then a wider muzzle block.
  Fill(LauncherShape, {{0, 5}, {30, 5}, {30, 8}, {40, 8}, {40, -8}, {30, -8}, {30, -5}, {0, -5}});
  // Nose toward +X, the direction of flight.
  Fill(MissileBodyShape, {{-9, 3}, {-9, -3}, {-2, -3}, {5, 0}, {-2, 3}});
  // The exhaust behind the body, from one tail corner to the other.
  Fill(MissileFlameShape, {{-9, 3}, {-19, 10}, {-13, 2}, {-22, 0}, {-13, -2}, {-19, -10}, {-9, -3}});
  Fill(BulletShape, {{-4, -4}, {4, -4}, {4, 4}, {-4, 4}});
  // Three cords down to the capture point and a one-pixel band along the top.
  Fill(ParachuteShape, {{-40, -40}, {0, 0}, {-36, -40}, {-2, -40}, {0, 0}, {2, -40},
                        {36, -40}, {0, 0}, {40, -40}, {40, -41}, {-40, -41}});
  // A seven-pointed star: tips at even positions, inner corners at odd ones.
  Fill(ExplosionShape, {{-17, -40}, {4, -17}, {23, -30}, {13, -8}, {43, 1}, {17, 6}, {19, 27},
                        {5, 10}, {-12, 30}, {-7, 10}, {-42, 10}, {-12, 3}, {-35, -19}, {-11, -14}});
  // Tip one pixel up and left of the capture point.
  Fill(ArrowShape, {{-1, -1}, {-1, 15}, {2, 12}, {6, 19}, {8, 19}, {10, 18}, {7, 11}, {11, 11}});
}

}  // namespace ShapeDefinitionsUnit

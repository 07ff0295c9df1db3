// The model outlines every figure is made from, in whole pixels relative to
// the figure's reference point.
#pragma once

#include <iterator>

#include "platform/Geometry.h"

namespace scene {

using platform::TPoint;

// A barrel along +X from the pivot: a shaft, then a wider muzzle block.
inline constexpr TPoint LauncherShape[] = {{0, 5}, {30, 5}, {30, 8}, {40, 8}, {40, -8}, {30, -8}, {30, -5}, {0, -5}};
// Nose toward +X, the direction of flight.
inline constexpr TPoint MissileBodyShape[] = {{-9, 3}, {-9, -3}, {-2, -3}, {5, 0}, {-2, 3}};
// The exhaust behind the body, from one tail corner to the other.
inline constexpr TPoint MissileFlameShape[] = {{-9, 3}, {-19, 10}, {-13, 2}, {-22, 0}, {-13, -2}, {-19, -10}, {-9, -3}};
inline constexpr TPoint BulletShape[] = {{-4, -4}, {4, -4}, {4, 4}, {-4, 4}};
// Three cords down to the capture point and a one-pixel band along the top.
inline constexpr TPoint ParachuteShape[] = {{-40, -40}, {0, 0}, {-36, -40}, {-2, -40}, {0, 0},    {2, -40},
                                            {36, -40},  {0, 0}, {40, -40},  {40, -41}, {-40, -41}};
// A seven-pointed star: tips at even positions, inner corners at odd ones.
inline constexpr TPoint ExplosionShape[] = {{-17, -40}, {4, -17}, {23, -30},  {13, -8},  {43, 1},
                                            {17, 6},    {19, 27}, {5, 10},    {-12, 30}, {-7, 10},
                                            {-42, 10},  {-12, 3}, {-35, -19}, {-11, -14}};
// Tip one pixel up and left of the capture point.
inline constexpr TPoint ArrowShape[] = {{-1, -1}, {-1, 15}, {2, 12}, {6, 19}, {8, 19}, {10, 18}, {7, 11}, {11, 11}};

// How many points each model has; the figures' outlines are sized from these.
inline constexpr int kLauncherPoints = std::size(LauncherShape);
inline constexpr int kMissileBodyPoints = std::size(MissileBodyShape);
inline constexpr int kMissileFlamePoints = std::size(MissileFlameShape);
inline constexpr int kBulletPoints = std::size(BulletShape);
inline constexpr int kParachutePoints = std::size(ParachuteShape);
inline constexpr int kExplosionPoints = std::size(ExplosionShape);
inline constexpr int kArrowPoints = std::size(ArrowShape);

}  // namespace scene

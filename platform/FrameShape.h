// The window's shape from a frame: the seed square and every figure of the
// frame, united.
#pragma once

#include "platform/Frame.h"
#include "platform/Regions.h"

namespace platform {

// Where the shape's regions come from; a test's desktop can make them fail.
class TRegionMaker {
 public:
  virtual ~TRegionMaker() = default;
  virtual TRegion Rect(const TRect& box) { return regions::MakeRect(box.Left, box.Top, box.Right, box.Bottom); }
  virtual TRegion Ellipse(const TRect& box) { return regions::MakeEllipse(box.Left, box.Top, box.Right, box.Bottom); }
  virtual TRegion Polygon(const TPoint* points, int count) { return regions::MakePolygon(points, count); }
  virtual int Combine(TRegion dest, TRegion a, TRegion b, CombineMode mode) {
    return regions::Combine(dest, a, b, mode);
  }
};

struct TFrameShape {
  // The shape, which the caller then holds; nullptr when even the seed
  // square could not be made.
  TRegion Region = nullptr;
  // Whether every essential figure joined it.
  bool EssentialsJoined = true;
};

TFrameShape BuildFrameShape(const TFrame& frame, TRegionMaker& maker);

}  // namespace platform

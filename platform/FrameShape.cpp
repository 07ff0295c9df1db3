#include "platform/FrameShape.h"

namespace platform {
namespace {

TRegion FigureRegion(const TFrameFigure& piece, TRegionMaker& maker) {
  const TFigure& f = piece.Figure;
  TRegion region = f.Kind == TFigure::TKind::Ellipse
                       ? maker.Ellipse({f.Points[0].X, f.Points[0].Y, f.Points[1].X, f.Points[1].Y})
                       : maker.Polygon(f.Points, f.Count);
  if (piece.ShapeClip) {
    const TRegion clip = maker.Rect(*piece.ShapeClip);
    maker.Combine(region, region, clip, CombineMode::And);
    regions::Free(clip);
  }
  return region;
}

}  // namespace

TFrameShape BuildFrameShape(const TFrame& frame, TRegionMaker& maker) {
  TFrameShape shape;
  shape.Region = maker.Rect(kSeedSquare);
  for (int i = 0; i < frame.FigureCount; ++i) {
    const TFrameFigure& piece = frame.Figures[i];
    const TRegion region = FigureRegion(piece, maker);
    const bool joined = maker.Combine(shape.Region, shape.Region, region, CombineMode::Or) != kCombineFailed;
    regions::Free(region);
    if (piece.Essential && !joined) shape.EssentialsJoined = false;
  }
  return shape;
}

}  // namespace platform

#include "platform/RecordedFrame.h"

namespace platform {

void TRecordedFrame::Clear() {
  Calls.clear();
  Points.clear();
}

void TRecordedFrame::Replay(TCanvas& canvas) const {
  const TPoint* points = Points.data();
  for (const TCall& call : Calls) {
    switch (call.Kind) {
      case TCallKind::PenColor:
        canvas.SetPenColor(call.Color);
        break;
      case TCallKind::PenWidth:
        canvas.SetPenWidth(call.Count);
        break;
      case TCallKind::BrushColor:
        canvas.SetBrushColor(call.Color);
        break;
      case TCallKind::Polygon:
        canvas.Polygon(points, call.Count);
        points += call.Count;
        break;
      case TCallKind::Ellipse:
        canvas.Ellipse(points[0].X, points[0].Y, points[1].X, points[1].Y);
        points += 2;
        break;
    }
  }
}

void TRecordedFrame::SetPenColor(TColor color) { Calls.push_back({TCallKind::PenColor, color, 0}); }

void TRecordedFrame::SetPenWidth(int width) { Calls.push_back({TCallKind::PenWidth, {}, width}); }

void TRecordedFrame::SetBrushColor(TColor color) { Calls.push_back({TCallKind::BrushColor, color, 0}); }

void TRecordedFrame::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  Calls.push_back({TCallKind::Ellipse, {}, 2});
  Points.push_back({left, top});
  Points.push_back({right, bottom});
}

void TRecordedFrame::Polygon(const TPoint* points, int count) {
  Calls.push_back({TCallKind::Polygon, {}, count});
  Points.insert(Points.end(), points, points + count);
}

}  // namespace platform

// A frame's paint pass kept as the calls the scene made, to be painted later
// onto another canvas, as often as an expose asks. Recording costs a few
// stores per call; after the first frames it allocates nothing.
#pragma once

#include <vector>

#include "platform/Canvas.h"

namespace platform {

class TRecordedFrame final : public TCanvas {
 public:
  // Forgets the calls, keeping the room they took for the next frame.
  void Clear();
  // Makes the recorded calls on the canvas, in their order.
  void Replay(TCanvas& canvas) const;

  void SetPenColor(TColor color) override;
  void SetPenWidth(int width) override;
  void SetBrushColor(TColor color) override;
  void Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) override;

 private:
  void Polygon(const TPoint* points, int count) override;

  enum class TCallKind : uint8_t { PenColor, PenWidth, BrushColor, Polygon, Ellipse };
  // A polygon's or an ellipse's points follow the earlier figures' in Points:
  // Count of them, the ellipse's being its top-left and bottom-right corners.
  struct TCall {
    TCallKind Kind;
    TColor Color;
    int32_t Count;
  };
  std::vector<TCall> Calls;
  std::vector<TPoint> Points;
};

}  // namespace platform

// How a build step adds one piece to the frame shape under construction.
#pragma once

#include "scene/SceneState.h"

namespace DrawingUnit {

// Unites the piece into the frame shape and frees the piece at once.
// Returns the union's result (RGN_ERROR on failure).
inline int MergePiece(HRGN piece) {
  const int result = platform::CombineRgn(Scene.FrameRegion, Scene.FrameRegion, piece, platform::RGN_OR);
  platform::DeleteObject(piece);
  return result;
}

}  // namespace DrawingUnit

// How a build step lays out a figure and adds it, as one piece, to the frame
// shape under construction.
#pragma once

#include <cstddef>

#include "scene/SceneState.h"

namespace DrawingUnit {

// Unites the piece into the frame shape and frees the piece at once.
// Returns the union's result (RGN_ERROR on failure).
inline int MergePiece(HRGN piece) {
  const int result = platform::CombineRgn(Scene.FrameRegion, Scene.FrameRegion, piece, platform::RGN_OR);
  platform::DeleteObject(piece);
  return result;
}

// Merges the polygon through a figure's outline.
template <std::size_t N>
int MergeOutline(const TPoint (&outline)[N]) {
  return MergePiece(platform::CreatePolygonRgn(outline, static_cast<int>(N)));
}

// Fills a figure's outline with its model, moved so that the model's
// reference point lands on (x, y).
template <std::size_t N>
void PlaceOutline(const TPoint (&model)[N], int32_t x, int32_t y, TPoint (&outline)[N]) {
  for (std::size_t j = 0; j < N; ++j) outline[j] = {model[j].X + x, model[j].Y + y};
}

}  // namespace DrawingUnit

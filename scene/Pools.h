// The fixed pools of bullets, explosions and missiles: which slot is free,
// the first free one, which every launch or spawn takes, and the paint pass
// over the slots that show.
#pragma once

#include <cstddef>

#include "platform/Canvas.h"
#include "scene/SceneState.h"

namespace DrawingUnit {

inline bool IsFree(const TBullet& bullet) { return bullet.Active == 0; }
inline bool IsFree(const TExplosion& explosion) { return explosion.Active == 0; }
// Written as "not above 0" so that a life that is no number counts as spent.
inline bool IsFree(const TMissile& missile) { return !(missile.Life > 0); }

// The lowest free slot of the pool, or nullptr when all are taken.
template <typename TSlot, std::size_t N>
TSlot* FirstFreeSlot(TSlot (&pool)[N]) {
  for (TSlot& slot : pool) {
    if (IsFree(slot)) return &slot;
  }
  return nullptr;
}

// Paints the outline of every slot that shows (Active exactly 1) in one pen
// and brush.
template <typename TSlot, std::size_t N>
void PaintShowing(platform::TCanvas& canvas, const TSlot (&pool)[N], platform::TColor pen, platform::TColor brush) {
  canvas.SetPenColor(pen);
  canvas.SetBrushColor(brush);
  canvas.SetPenWidth(2);
  for (const TSlot& slot : pool) {
    if (slot.Active == 1) canvas.Polygon(slot.Outline);
  }
}

}  // namespace DrawingUnit

// The fixed pools of bullets, explosions and missiles: which slot is free,
// and the first free one, which every launch or spawn takes.
#pragma once

#include <cstddef>

#include "scene/SceneState.h"

namespace scene {

inline bool IsFree(const TBullet& bullet) { return bullet.Active == 0; }
inline bool IsFree(const TExplosion& explosion) { return explosion.Active == 0; }
// Written as "not above 0" so that a NaN life counts as spent.
inline bool IsFree(const TMissile& missile) { return !(missile.Life > 0); }

// The lowest free slot of the pool, or nullptr when all are taken.
template <typename TSlot, std::size_t N>
TSlot* FirstFreeSlot(TSlot (&pool)[N]) {
  for (TSlot& slot : pool) {
    if (IsFree(slot)) return &slot;
  }
  return nullptr;
}

// Fills a figure's outline with its model, moved so that the model's
// reference point lands on (x, y).
template <std::size_t N>
void PlaceOutline(const TPoint (&model)[N], int32_t x, int32_t y, TPoint (&outline)[N]) {
  for (std::size_t j = 0; j < N; ++j) outline[j] = {model[j].X + x, model[j].Y + y};
}

}  // namespace scene

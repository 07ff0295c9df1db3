// What passes between the scene and the desktop once a tick: what the scene
// reads (the tick's input) and what it gives back (the frame). Presenters
// read the input from their desktop and carry the frame out on it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/Figure.h"
#include "platform/Geometry.h"

namespace platform {

struct TTickInput {
  // Where the pointer is, in screen pixels.
  TPoint Pointer{};
  int32_t ScreenWidth = 0;
  int32_t ScreenHeight = 0;
  // Where a move can put the pointer (right and bottom excluded): the whole
  // desktop, which can reach past the screen.
  TRect PointerReach{};
  // Whether "Explode.wav" is there to be played.
  bool SoundFilePresent = false;
};

// One figure of the frame. Its outline joins the window's shape by the
// nonzero winding rule; its paint fills by the even-odd rule.
struct TFrameFigure {
  TFigure Figure;
  // A figure that is not painted is still part of the window, where the
  // window's own colour shows.
  bool Painted = true;
  // A figure the shape cannot do without: the desktop beeps when it fails
  // to join the shape.
  bool Essential = false;
  // Only this part of the figure joins the shape; its paint is not clipped.
  std::optional<TRect> ShapeClip;
  friend bool operator==(const TFrameFigure&, const TFrameFigure&) = default;
};

// What the scene wants of the pointer.
struct TPointerWish {
  // The display count: the pointer shows while it is 0 or more.
  int DisplayCount = 0;
  // Held in this box (right and bottom excluded), or free.
  std::optional<TRect> Confine;
  // Moved here this tick, before it is held.
  std::optional<TPoint> MoveTo;

  bool Shown() const { return DisplayCount >= 0; }
};

// The most figures a frame holds: every slot of every pool in flight, the
// launcher, the parachute and the arrow.
inline constexpr int kMaxFigures = 64;

struct TFrame {
  // In paint order; the window's shape is the seed square and all of them.
  std::array<TFrameFigure, kMaxFigures> Figures{};
  int FigureCount = 0;
  TPointerWish Pointer;
  // How many explosions asked for the sound this tick, and whether it plays.
  int SoundCues = 0;
  bool PlaysSound = false;
};

// The square at the screen's top-left corner that is always part of the
// window's shape, so that the shape is never empty.
inline constexpr TRect kSeedSquare{0, 0, 1, 1};

inline constexpr const char* kSoundFile = "Explode.wav";

// The window's own colour, which shows inside its shape wherever no figure
// is painted.
inline constexpr TColor kWindowColor = clMaroon;

}  // namespace platform

// The simulated desktop: a screen, a pointer the scripted user moves between
// ticks, a display count, a clip rectangle, one overlay window that keeps
// the shape it was given, and a record of beeps and sounds. It presents the
// scene's frames as a real desktop would. Everything is deterministic, so a
// run repeats to the bit.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/Frame.h"
#include "platform/Regions.h"

namespace platform::sim {

// The simulated overlay window: it owns the last shape it accepted and frees
// the one before.
struct TSimWindow {
  TRegion Shape = nullptr;
  bool RefusesShapes = false;
};

struct TSoundLog {
  int Cues = 0;    // explosions that asked for the sound
  int Played = 0;  // sounds started
  int Beeps = 0;
};

// Back to a fresh desktop: a W x H screen that is also the whole desktop,
// the pointer resting at its centre, display count 0, no clip, no faults,
// an empty sound log, no files and a window without a shape.
void Reset(int32_t width, int32_t height);

// The primary screen's size; the desktop follows it unless it was set apart.
void SetScreen(int32_t width, int32_t height);
int32_t ScreenWidth();
int32_t ScreenHeight();
// The area the pointer can reach, right and bottom excluded.
void SetDesktop(const TRect& desktop);
TRect Desktop();

// The user's own move: clamped into the clip rectangle, then the desktop.
void MoveUserPointer(int32_t x, int32_t y);
TPoint Pointer();
std::optional<TRect> Clip();
int CursorCount();

// What the scene reads at the start of a tick.
TTickInput ReadInput();
// The overlay's creation: the window shows the seed square, and the shape
// of the scene's first frame is held, not shown, until the next frame.
void StartOverlay(const TFrame& first);
// Carries out a tick's frame: the window's shape, a beep when the shape
// lacks an essential figure, the pointer and the sound.
void Present(const TFrame& frame);

// The one overlay window of the simulated desktop.
TSimWindow& Window();
// The first frame's shape while it is held, or nullptr.
TRegion HeldShape();
// How many regions the program holds, the window's own not counted.
int HeldRegionCount();

// Whoever drives the desktop answers the program's file tests: true when a
// file of that name exists. Until told, no file exists.
using TFileAnswer = std::function<bool(const char* fileName)>;
void AnswerFileTests(TFileAnswer answer);

const TSoundLog& Sounds();
void ClearSounds();

// Region operations fail while these are set, so failure paths can be tried.
void FailRegionCreation(bool fail);
void FailRegionMerging(bool fail);

}  // namespace platform::sim

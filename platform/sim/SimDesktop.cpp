#include "platform/sim/SimDesktop.h"

#include <algorithm>
#include <utility>

#include "platform/Regions.h"

namespace platform::sim {
namespace {

struct TDesktopState {
  int32_t ScreenW = 1024;
  int32_t ScreenH = 768;
  bool DesktopFollowsScreen = true;
  TRect DesktopArea{0, 0, 1024, 768};
  TPoint Pointer{512, 384};
  std::optional<TRect> Clip;
  int CursorCount = 0;
  TWindow Window;
  TSoundLog Sounds;
  TFileAnswer FileAnswer;
  bool FailCreation = false;
  bool FailMerging = false;
};

TDesktopState State;

TPoint ClampInto(TPoint p, const TRect& r) {
  return {std::clamp(p.X, r.Left, std::max(r.Left, r.Right - 1)),
          std::clamp(p.Y, r.Top, std::max(r.Top, r.Bottom - 1))};
}

}  // namespace

void Reset(int32_t width, int32_t height) {
  regions::Free(State.Window.Shape);
  State = TDesktopState{};
  State.ScreenW = width;
  State.ScreenH = height;
  State.DesktopArea = {0, 0, width, height};
  State.Pointer = {width / 2, height / 2};
}

void SetScreen(int32_t width, int32_t height) {
  State.ScreenW = width;
  State.ScreenH = height;
  if (State.DesktopFollowsScreen) {
    State.DesktopArea = {0, 0, width, height};
    State.Pointer = ClampInto(State.Pointer, State.DesktopArea);
  }
}

void SetDesktop(const TRect& desktop) {
  State.DesktopFollowsScreen = false;
  State.DesktopArea = desktop;
  State.Pointer = ClampInto(State.Pointer, desktop);
}

TRect Desktop() { return State.DesktopArea; }

void MoveUserPointer(int32_t x, int32_t y) {
  TPoint p{x, y};
  if (State.Clip) p = ClampInto(p, *State.Clip);
  State.Pointer = ClampInto(p, State.DesktopArea);
}

TPoint Pointer() { return State.Pointer; }
std::optional<TRect> Clip() { return State.Clip; }
int CursorCount() { return State.CursorCount; }
HWND Window() { return &State.Window; }
int HeldRegionCount() { return regions::LiveCount() - (regions::IsLive(State.Window.Shape) ? 1 : 0); }
const TSoundLog& Sounds() { return State.Sounds; }
void ClearSounds() { State.Sounds = {}; }
void AnswerFileTests(TFileAnswer answer) { State.FileAnswer = std::move(answer); }
void FailRegionCreation(bool fail) { State.FailCreation = fail; }
void FailRegionMerging(bool fail) { State.FailMerging = fail; }

}  // namespace platform::sim

namespace platform {

HRGN CreateRectRgn(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (sim::State.FailCreation) return nullptr;
  return regions::MakeRect(left, top, right, bottom);
}

HRGN CreateEllipticRgn(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (sim::State.FailCreation) return nullptr;
  return regions::MakeEllipse(left, top, right, bottom);
}

HRGN CreatePolygonRgn(const TPoint* points, int count) {
  if (sim::State.FailCreation) return nullptr;
  return regions::MakePolygon(points, count);
}

int CombineRgn(HRGN dest, HRGN a, HRGN b, CombineMode mode) {
  if (sim::State.FailMerging) return RGN_ERROR;
  return regions::Combine(dest, a, b, mode);
}

bool DeleteObject(HRGN region) { return regions::Free(region); }

bool SetWindowRgn(HWND window, HRGN region, bool) {
  if (window == nullptr || window->RefusesShapes || !regions::IsLive(region)) return false;
  regions::Free(window->Shape);
  window->Shape = region;
  return true;
}

bool GetCursorPos(TPoint& point) {
  point = sim::State.Pointer;
  return true;
}

bool SetCursorPos(int32_t x, int32_t y) {
  sim::State.Pointer = sim::ClampInto({x, y}, sim::State.DesktopArea);
  return true;
}

bool ClipCursor(const TRect* rect) {
  if (rect == nullptr) {
    sim::State.Clip.reset();
    return true;
  }
  sim::State.Clip = *rect;
  sim::State.Pointer = sim::ClampInto(sim::ClampInto(sim::State.Pointer, *rect), sim::State.DesktopArea);
  return true;
}

int ShowCursor(bool show) { return sim::State.CursorCount += show ? 1 : -1; }

bool MessageBeep(unsigned) {
  ++sim::State.Sounds.Beeps;
  return true;
}

bool PlaySoundA(const char* fileName, void*, unsigned) {
  if (fileName == nullptr) return false;
  ++sim::State.Sounds.Played;
  return true;
}

bool FileExists(const char* fileName) {
  ++sim::State.Sounds.Cues;
  return sim::State.FileAnswer && sim::State.FileAnswer(fileName);
}

int32_t ScreenWidth() { return sim::State.ScreenW; }
int32_t ScreenHeight() { return sim::State.ScreenH; }

}  // namespace platform

/*
 * Plays the desktop's part in memory, with everything it knows in the one State object. A run
 * begins with Reset and StartOverlay; then each tick reads its input with ReadInput and hands its
 * frame to Present, which builds the shape, gives it to the window, applies the pointer wish and
 * counts the sounds. Shapes are built through State.Regions, so the failure switches reach them. A
 * shape belongs to either State.Held or the window, and is freed when it is replaced, refused or
 * reset.
 */
#include "platform/sim/SimDesktop.h"

#include <utility>

#include "platform/FrameShape.h"

namespace platform::sim {
namespace {

// Region operations that fail on request.
class TFaultyRegions final : public TRegionMaker {
 public:
  bool FailCreation = false;
  bool FailMerging = false;

  TRegion Rect(const TRect& box) override { return FailCreation ? nullptr : TRegionMaker::Rect(box); }
  TRegion Ellipse(const TRect& box) override { return FailCreation ? nullptr : TRegionMaker::Ellipse(box); }
  TRegion Polygon(const TPoint* points, int count) override {
    return FailCreation ? nullptr : TRegionMaker::Polygon(points, count);
  }
  int Combine(TRegion dest, TRegion a, TRegion b, CombineMode mode) override {
    // A failure asked for returns before the base class runs, so dest keeps the region it had.
    return FailMerging ? kCombineFailed : TRegionMaker::Combine(dest, a, b, mode);
  }
};

struct TDesktopState {
  int32_t ScreenW = 1024;
  int32_t ScreenH = 768;
  bool DesktopFollowsScreen = true;
  TRect DesktopArea{0, 0, 1024, 768};
  TPoint Pointer{512, 384};
  std::optional<TRect> Clip;
  int CursorCount = 0;
  TSimWindow Window;
  TRegion Held = nullptr;
  TSoundLog Sounds;
  TFileAnswer FileAnswer;
  TFaultyRegions Regions;
};

TDesktopState State;

// The window takes the shape and frees the one before; a window that
// refuses it leaves it to be freed here.
void GiveWindow(TRegion shape) {
  if (shape == nullptr) return;
  if (State.Window.RefusesShapes) {
    regions::Free(shape);
    return;
  }
  regions::Free(State.Window.Shape);
  State.Window.Shape = shape;
}

void ApplyPointer(const TPointerWish& wish) {
  State.CursorCount = wish.DisplayCount;
  if (wish.MoveTo) State.Pointer = ClampInto(*wish.MoveTo, State.DesktopArea);
  // A wish without Confine lifts the clip, so a frame must repeat the rectangle to keep it.
  State.Clip = wish.Confine;
  // The desktop comes last and has the final word where the clip reaches outside it.
  if (State.Clip) State.Pointer = ClampInto(ClampInto(State.Pointer, *State.Clip), State.DesktopArea);
}

}  // namespace

void Reset(int32_t width, int32_t height) {
  // Both shapes are freed before State is overwritten; afterwards their handles would be lost and
  // their regions would still count as live.
  regions::Free(State.Window.Shape);
  regions::Free(State.Held);
  State = TDesktopState{};
  State.ScreenW = width;
  State.ScreenH = height;
  State.DesktopArea = {0, 0, width, height};
  State.Pointer = {width / 2, height / 2};
}

void SetScreen(int32_t width, int32_t height) {
  State.ScreenW = width;
  State.ScreenH = height;
  // After SetDesktop a new screen size leaves the desktop and the pointer alone, until Reset sets
  // the flag again.
  if (State.DesktopFollowsScreen) {
    State.DesktopArea = {0, 0, width, height};
    State.Pointer = ClampInto(State.Pointer, State.DesktopArea);
  }
}

int32_t ScreenWidth() { return State.ScreenW; }
int32_t ScreenHeight() { return State.ScreenH; }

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

TTickInput ReadInput() {
  // The answer function is tested first because calling an empty std::function throws; with none
  // set the file counts as absent.
  return {State.Pointer, State.ScreenW, State.ScreenH, State.DesktopArea,
          State.FileAnswer && State.FileAnswer(kSoundFile)};
}

void StartOverlay(const TFrame& first) {
  GiveWindow(State.Regions.Rect(kSeedSquare));
  regions::Free(State.Held);
  // Only the region is kept: the first frame gives no beep for unjoined essentials, and its sound
  // cues are not counted.
  State.Held = BuildFrameShape(first, State.Regions).Region;
  ApplyPointer(first.Pointer);
}

void Present(const TFrame& frame) {
  regions::Free(State.Held);
  State.Held = nullptr;
  const TFrameShape shape = BuildFrameShape(frame, State.Regions);
  if (!shape.EssentialsJoined) ++State.Sounds.Beeps;
  // Without a seed square there is no shape: the window keeps its last one,
  // since a window without a shape would cover the whole desktop.
  GiveWindow(shape.Region);
  ApplyPointer(frame.Pointer);
  // Cues count even when the frame plays nothing: three cues without PlaysSound add 3 to Cues and
  // 0 to Played.
  State.Sounds.Cues += frame.SoundCues;
  // Each cue starts the sound anew, cutting off the one before.
  if (frame.PlaysSound) State.Sounds.Played += frame.SoundCues;
}

// The reference outlives a Reset, which assigns fresh values into the same State object.
TSimWindow& Window() { return State.Window; }
TRegion HeldShape() { return State.Held; }
// With two live regions, one of them the window's shape, this gives 1.
int HeldRegionCount() { return regions::LiveCount() - (regions::IsLive(State.Window.Shape) ? 1 : 0); }
const TSoundLog& Sounds() { return State.Sounds; }
void ClearSounds() { State.Sounds = {}; }
void AnswerFileTests(TFileAnswer answer) { State.FileAnswer = std::move(answer); }
void FailRegionCreation(bool fail) { State.Regions.FailCreation = fail; }
void FailRegionMerging(bool fail) { State.Regions.FailMerging = fail; }

}  // namespace platform::sim

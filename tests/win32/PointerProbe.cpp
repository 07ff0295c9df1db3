// Prints what Windows holds about the pointer, for the end-to-end test:
// "clip L T R B pointer X Y" (right and bottom of the clip excluded), once,
// or LOOKS times MS milliseconds apart when given "LOOKS MS". Each look
// waits, up to a second, until the program is between two ticks: a tick
// confines the pointer and then moves it to the middle of its box, so in
// between the pointer rests in the middle of its clip, or the clip is the
// whole screen.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool Settled(const RECT& clip, const POINT& p) {
  const RECT screen{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  const bool centred = p.x == (clip.left + clip.right) / 2 && p.y == (clip.top + clip.bottom) / 2;
  return centred || ::EqualRect(&clip, &screen) != 0;
}

bool Look() {
  RECT clip{};
  POINT before{};
  POINT after{};
  for (int attempt = 0; attempt < 200; ++attempt) {
    if (::GetCursorPos(&before) == 0 || ::GetClipCursor(&clip) == 0 || ::GetCursorPos(&after) == 0) return false;
    if (before.x == after.x && before.y == after.y && Settled(clip, after)) break;
    ::Sleep(5);
  }
  std::printf("clip %ld %ld %ld %ld pointer %ld %ld\n", clip.left, clip.top, clip.right, clip.bottom, after.x, after.y);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int looks = argc > 1 ? std::atoi(argv[1]) : 1;
  const DWORD gapMs = argc > 2 ? static_cast<DWORD>(std::atoi(argv[2])) : 0;
  for (int i = 0; i < looks; ++i) {
    if (i > 0) ::Sleep(gapMs);
    if (!Look()) return 1;
  }
  return 0;
}

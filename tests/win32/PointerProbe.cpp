// Prints what Windows holds about the pointer, for the end-to-end test:
// "clip L T R B pointer X Y" (right and bottom of the clip excluded), once,
// or LOOKS times MS milliseconds apart when given "LOOKS MS". Each look is
// read between two of the program's moves.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool Look() {
  for (int attempt = 0; attempt < 10; ++attempt) {
    RECT clip{};
    POINT before{};
    POINT after{};
    if (::GetCursorPos(&before) == 0 || ::GetClipCursor(&clip) == 0 || ::GetCursorPos(&after) == 0) return false;
    if (before.x == after.x && before.y == after.y) {
      std::printf("clip %ld %ld %ld %ld pointer %ld %ld\n", clip.left, clip.top, clip.right, clip.bottom, after.x,
                  after.y);
      return true;
    }
  }
  return false;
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

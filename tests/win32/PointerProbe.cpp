// Prints what Windows holds about the pointer, for the end-to-end test:
// "clip L T R B pointer X Y" (right and bottom of the clip excluded). The
// clip and the pointer are read between two of the program's moves.
#include <windows.h>

#include <cstdio>

int main() {
  for (int attempt = 0; attempt < 10; ++attempt) {
    RECT clip{};
    POINT before{};
    POINT after{};
    if (::GetCursorPos(&before) == 0 || ::GetClipCursor(&clip) == 0 || ::GetCursorPos(&after) == 0) return 1;
    if (before.x == after.x && before.y == after.y) {
      std::printf("clip %ld %ld %ld %ld pointer %ld %ld\n", clip.left, clip.top, clip.right, clip.bottom, after.x,
                  after.y);
      return 0;
    }
  }
  return 1;
}

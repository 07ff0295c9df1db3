// The Esc key's state, read from the keyboard itself: no focus and no grab
// are needed, so it works wherever the person is typing.
#pragma once

namespace platform {

// Whether Esc is down now.
bool EscapeDown();

}  // namespace platform

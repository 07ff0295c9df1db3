// The explosion cue on the live desktop, played through PulseAudio.
#pragma once

namespace platform::live {

// Silences the sound and ends the thread that plays it, for when the program
// ends.
void ReleaseSound();

}  // namespace platform::live

// The explosion cue on the live desktop, played by Qt Multimedia.
#pragma once

namespace platform::live {

// Stops and unloads the sound, for when the program ends: the audio library
// must let go of it while the application still exists.
void ReleaseSound();

}  // namespace platform::live

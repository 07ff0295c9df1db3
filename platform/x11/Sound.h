// The explosion cue on X11 desktops, played through PulseAudio.
#pragma once

namespace platform::x11 {

// Plays the wave file in the background, cutting off a sound of ours that is
// still playing; false when it is not a wave file that can be played.
bool PlaySound(const char* fileName);
// Rings the X server's bell.
bool Beep();

// Silences the sound and ends the thread that plays it, for when the program
// ends.
void ReleaseSound();

}  // namespace platform::x11

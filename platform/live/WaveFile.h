// The gate a sound file passes before it is handed to the audio library:
// one bad file must cost no more than a few small reads.
#pragma once

#include <cstdint>

namespace platform::live {

// Anything larger is not an explosion cue; loading it would hold that much
// memory for a sound nobody waits for.
inline constexpr int64_t kMaxWaveBytes = 16 * 1024 * 1024;

// True when the open regular file holds a RIFF WAVE with a PCM or float
// format and a non-empty data chunk that lies wholly inside the file.
bool IsPlayableWave(int fd, int64_t fileSize);

}  // namespace platform::live

// The gate a sound file passes before it is played: one bad file must cost
// no more than a few small reads.
#pragma once

#include <cstdint>
#include <optional>

namespace platform::x11 {

// Anything larger is not an explosion cue; playing it would hold the sound
// device for a sound nobody waits for.
inline constexpr int64_t kMaxWaveBytes = 16 * 1024 * 1024;

// Where the samples of a sane WAV lie and how to play them.
struct TWaveLayout {
  bool isFloat = false;
  uint16_t channels = 0;
  uint32_t rate = 0;
  // Bits each sample takes in the file.
  uint16_t bits = 0;
  int64_t dataOffset = 0;
  // Whole frames only: a torn last frame is left out.
  int64_t dataBytes = 0;
};

// The layout of the open regular file when it holds a RIFF WAVE with integer
// PCM of 8 to 32 bits or 32-bit float, and a data chunk holding at least one
// frame that lies wholly inside the file; nothing otherwise.
std::optional<TWaveLayout> ReadWaveLayout(int fd, int64_t fileSize);

}  // namespace platform::x11

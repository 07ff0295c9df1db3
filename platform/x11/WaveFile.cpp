#include "platform/x11/WaveFile.h"

#include <unistd.h>

#include <cstring>

namespace platform::x11 {
namespace {

// RIFF files hold few chunks; a walk longer than this is a damaged file.
constexpr int kMaxChunks = 64;

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// An extensible format names its real format in the first two bytes of the
// sub-format GUID, 24 bytes into the chunk.
constexpr int64_t kExtensibleFormatBytes = 26;

uint32_t Le32(const unsigned char* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

bool ReadAt(int fd, int64_t offset, unsigned char* out, size_t size) {
  return pread(fd, out, size, offset) == static_cast<ssize_t>(size);
}

// Reads the format chunk's body into the layout; false when it is none that
// can be played.
bool ReadFormat(int fd, int64_t body, int64_t size, TWaveLayout& layout) {
  unsigned char fmt[kExtensibleFormatBytes];
  if (size < 16 || !ReadAt(fd, body, fmt, 16)) return false;
  uint16_t tag = Le16(fmt);
  if (tag == kFormatExtensible) {
    if (size < kExtensibleFormatBytes || !ReadAt(fd, body, fmt, sizeof fmt)) return false;
    tag = Le16(fmt + 24);
  }
  layout.channels = Le16(fmt + 2);
  layout.rate = Le32(fmt + 4);
  layout.bits = Le16(fmt + 14);
  layout.isFloat = tag == kFormatFloat;
  const bool knownBits = layout.isFloat
                             ? layout.bits == 32
                             : layout.bits == 8 || layout.bits == 16 || layout.bits == 24 || layout.bits == 32;
  return (tag == kFormatPcm || tag == kFormatFloat) && knownBits && layout.channels >= 1 && layout.channels <= 8 &&
         layout.rate >= 1000 && layout.rate <= 384000;
}

}  // namespace

std::optional<TWaveLayout> ReadWaveLayout(int fd, int64_t fileSize) {
  if (fileSize < 12 || fileSize > kMaxWaveBytes) return std::nullopt;
  unsigned char riff[12];
  if (!ReadAt(fd, 0, riff, sizeof riff)) return std::nullopt;
  if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return std::nullopt;

  TWaveLayout layout;
  bool formatSeen = false;
  int64_t offset = 12;
  for (int i = 0; i < kMaxChunks && offset + 8 <= fileSize; ++i) {
    unsigned char header[8];
    if (!ReadAt(fd, offset, header, sizeof header)) return std::nullopt;
    const int64_t size = Le32(header + 4);
    const int64_t body = offset + 8;
    if (body + size > fileSize) return std::nullopt;
    if (std::memcmp(header, "fmt ", 4) == 0) {
      if (!ReadFormat(fd, body, size, layout)) return std::nullopt;
      formatSeen = true;
    } else if (std::memcmp(header, "data", 4) == 0) {
      if (!formatSeen) return std::nullopt;
      const int64_t frame = int64_t{layout.channels} * (layout.bits / 8);
      layout.dataOffset = body;
      layout.dataBytes = size - size % frame;
      if (layout.dataBytes == 0) return std::nullopt;
      return layout;
    }
    // Chunks start on even offsets.
    offset = body + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace platform::x11

/*
 * Walks a RIFF file's chunks with small positioned reads and accepts it at the first data chunk,
 * if that is not empty and a playable fmt chunk came before it. Each chunk's size is checked
 * against fileSize before its body is read or skipped. The descriptor's own offset never moves.
 */
#include "platform/live/WaveFile.h"

#include <unistd.h>

#include <cstring>

namespace platform::live {
namespace {

// RIFF files hold few chunks; a walk longer than this is a damaged file.
constexpr int kMaxChunks = 64;

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint32_t Le32(const unsigned char* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// A short read counts as failure, so a partly filled buffer is never parsed.
bool ReadAt(int fd, int64_t offset, unsigned char* out, size_t size) {
  return pread(fd, out, size, offset) == static_cast<ssize_t>(size);
}

bool IsPlayableFormat(const unsigned char* fmt) {
  const uint16_t tag = Le16(fmt);
  const uint16_t channels = Le16(fmt + 2);
  const uint32_t rate = Le32(fmt + 4);
  const uint16_t bits = Le16(fmt + 14);
  const bool knownTag = tag == kFormatPcm || tag == kFormatFloat || tag == kFormatExtensible;
  const bool knownBits = bits == 8 || bits == 16 || bits == 24 || bits == 32;
  return knownTag && knownBits && channels >= 1 && channels <= 8 && rate >= 1000 && rate <= 384000;
}

}  // namespace

bool IsPlayableWave(int fd, int64_t fileSize) {
  if (fileSize < 12 || fileSize > kMaxWaveBytes) return false;
  unsigned char riff[12];
  if (!ReadAt(fd, 0, riff, sizeof riff)) return false;
  if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return false;

  bool formatSeen = false;
  int64_t offset = 12;
  for (int i = 0; i < kMaxChunks && offset + 8 <= fileSize; ++i) {
    unsigned char header[8];
    if (!ReadAt(fd, offset, header, sizeof header)) return false;
    // Held in 64 bits so that body + size cannot overflow, even at 0xFFFFFFFF.
    const int64_t size = Le32(header + 4);
    // A chunk at 12 with size 5 has its body at 20 and the next header at 26, past one pad byte.
    const int64_t body = offset + 8;
    if (body + size > fileSize) return false;
    if (std::memcmp(header, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      // These 16 bytes hold every field checked; an extensible format's sub-format goes unread.
      if (size < 16 || !ReadAt(fd, body, fmt, sizeof fmt) || !IsPlayableFormat(fmt)) return false;
      formatSeen = true;
    } else if (std::memcmp(header, "data", 4) == 0) {
      return formatSeen && size > 0;
    }
    // Chunks start on even offsets.
    offset = body + size + (size & 1);
  }
  return false;
}

}  // namespace platform::live

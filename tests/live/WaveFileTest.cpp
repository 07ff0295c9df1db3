/*
 * Builds WAVE files byte by byte and checks which of them ReadWaveLayout accepts and what it
 * reports. The helpers nest: Le16 and Le32 make numbers, Chunk puts an id and size before a body,
 * Format makes a format chunk, and Riff wraps the lot. LayoutOf passes the bytes on through a
 * temporary file, since the reader takes a descriptor and a size.
 */
#include "platform/x11/WaveFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

namespace {

// Low byte first whatever the host's order: 22050, or 0x5622, gives 22 56 00 00 in hex. The braces
// build the string from a list of characters, so zero bytes are kept.
std::string Le32(uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}
std::string Le16(uint16_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }

// The id must be four characters. The size counts the body alone, and no pad byte is added, so
// callers with an odd body add it themselves.
std::string Chunk(const std::string& id, const std::string& body) {
  return id + Le32(static_cast<uint32_t>(body.size())) + body;
}

// One channel at 22050 Hz with 2 bytes a frame, hence 44100 bytes a second. The body is 16 bytes
// and the whole chunk 24.
std::string Format(uint16_t tag = 1, uint16_t bits = 16) {
  return Chunk("fmt ", Le16(tag) + Le16(1) + Le32(22050) + Le32(44100) + Le16(2) + Le16(bits));
}

// WAVE_FORMAT_EXTENSIBLE, naming its real format in the sub-format GUID.
std::string Extensible(uint16_t tag, uint16_t bits = 16) {
  const std::string guidTail = "\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71";
  return Chunk("fmt ", Le16(0xFFFE) + Le16(1) + Le32(22050) + Le32(44100) + Le16(2) + Le16(bits) + Le16(22) +
                           Le16(bits) + Le32(4) + Le16(tag) + std::string(guidTail.data(), 14));
}

// The size leaves out the first 8 bytes but counts the "WAVE" tag, hence the 4.
std::string Riff(const std::string& chunks) {
  return "RIFF" + Le32(static_cast<uint32_t>(chunks.size() + 4)) + "WAVE" + chunks;
}

const std::string kSamples(400, '\x10');

struct TWaveCase {
  const char* name;
  std::string bytes;
  // Bytes of whole frames to play; 0 when the file must not be played.
  int64_t playedBytes;
};

// Writes the bytes to a temporary file and reads its layout.
std::optional<platform::x11::TWaveLayout> LayoutOf(const std::string& bytes) {
  FILE* file = std::tmpfile();
  if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) return std::nullopt;
  // The reader works on the descriptor, which does not see what is still in the stream's buffer.
  std::fflush(file);
  auto layout = platform::x11::ReadWaveLayout(fileno(file), static_cast<int64_t>(bytes.size()));
  std::fclose(file);
  return layout;
}

class WaveFileTest : public ::testing::TestWithParam<TWaveCase> {};

TEST_P(WaveFileTest, OnlySaneWavesPass) {
  const auto layout = LayoutOf(GetParam().bytes);
  // One number serves both checks: above zero the file must be accepted with just that many bytes,
  // and at zero it must be refused.
  EXPECT_EQ(layout.has_value(), GetParam().playedBytes > 0);
  if (layout) {
    EXPECT_EQ(layout->dataBytes, GetParam().playedBytes);
  }
}

// torn_last_frame has 401 bytes of 2-byte frames, so 400 are played, while the single byte of
// less_than_a_frame rounds down to none. truncated_data claims 100000 bytes and holds 400. In
// extensible_cut_short, substr(10) drops the id, size and tag of a plain format chunk and keeps
// the 14 bytes behind them.
INSTANTIATE_TEST_SUITE_P(
    Files, WaveFileTest,
    ::testing::Values(
        TWaveCase{"pcm", Riff(Format() + Chunk("data", kSamples)), 400},
        TWaveCase{"float", Riff(Format(3, 32) + Chunk("data", kSamples)), 400},
        TWaveCase{"extensible_pcm", Riff(Extensible(1) + Chunk("data", kSamples)), 400},
        TWaveCase{"torn_last_frame", Riff(Format() + Chunk("data", kSamples + "x")), 400},
        TWaveCase{"odd_chunk_before_format",
                  Riff(Chunk("LIST", "abc") + std::string(1, '\0') + Format() + Chunk("data", kSamples)), 400},
        TWaveCase{"empty", "", 0}, TWaveCase{"header_only", Riff(""), 0},
        TWaveCase{"truncated_data", Riff(Format() + "data" + Le32(100000) + kSamples), 0},
        TWaveCase{"truncated_format", Riff("fmt " + Le32(16) + Le16(1)), 0},
        TWaveCase{"empty_data", Riff(Format() + Chunk("data", "")), 0},
        TWaveCase{"less_than_a_frame", Riff(Format() + Chunk("data", "x")), 0},
        TWaveCase{"data_before_format", Riff(Chunk("data", kSamples) + Format()), 0},
        TWaveCase{"compressed", Riff(Format(0x55) + Chunk("data", kSamples)), 0},
        TWaveCase{"extensible_compressed", Riff(Extensible(0x55) + Chunk("data", kSamples)), 0},
        // An extensible format chunk that ends before its sub-format.
        TWaveCase{
            "extensible_cut_short",
            Riff(Chunk("fmt ", Le16(0xFFFE) + Format().substr(10) + Le16(22) + Le16(16)) + Chunk("data", kSamples)), 0},
        TWaveCase{"float_of_16_bits", Riff(Format(3, 16) + Chunk("data", kSamples)), 0},
        TWaveCase{"not_riff", "Hello, this is a text file and not a sound at all.", 0},
        TWaveCase{"riff_but_not_wave", "RIFF" + Le32(100) + "AVI " + Format() + Chunk("data", kSamples), 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(WaveFileSize, AFileOverTheCapIsNotRead) {
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  // The headers take 12 + 24 + 8 = 44 bytes, so with the samples the file is 44 bytes over the
  // cap.
  const std::string head = Riff(Format()) + "data" + Le32(platform::x11::kMaxWaveBytes);
  std::fwrite(head.data(), 1, head.size(), file);
  std::fflush(file);
  const int64_t size = static_cast<int64_t>(head.size()) + platform::x11::kMaxWaveBytes;
  // Extends the file with zeros to the length its data chunk claims, so it cannot be refused for
  // missing samples.
  ASSERT_EQ(ftruncate(fileno(file), size), 0);
  EXPECT_FALSE(platform::x11::ReadWaveLayout(fileno(file), size).has_value());
  std::fclose(file);
}

TEST(WaveFileLayout, NamesTheFormatAndWhereTheSamplesLie) {
  // Stereo 24-bit at 48 kHz, after a padded odd chunk, with a torn last frame.
  const std::string format = Chunk("fmt ", Le16(1) + Le16(2) + Le32(48000) + Le32(288000) + Le16(6) + Le16(24));
  // The three bytes of "abc" need the pad byte. Without it the next chunk would start at an odd
  // offset. The RIFF size written here does not count the data chunk appended below.
  const std::string head = Riff(format + Chunk("LIST", "abc") + std::string(1, '\0'));
  const auto layout = LayoutOf(head + Chunk("data", std::string(605, '\x20')));
  ASSERT_TRUE(layout.has_value());
  EXPECT_FALSE(layout->isFloat);
  EXPECT_EQ(layout->channels, 2);
  EXPECT_EQ(layout->rate, 48000u);
  EXPECT_EQ(layout->bits, 24);
  // The head is 12 + 24 + 12 = 48 bytes and the data chunk's own header 8, so the samples start at
  // 56.
  EXPECT_EQ(layout->dataOffset, static_cast<int64_t>(head.size()) + 8);
  // A frame is 2 channels of 3 bytes, so 605 bytes hold 100 whole frames and 5 bytes left over.
  EXPECT_EQ(layout->dataBytes, 600);

  const auto floats = LayoutOf(Riff(Extensible(3, 32) + Chunk("data", kSamples)));
  ASSERT_TRUE(floats.has_value());
  EXPECT_TRUE(floats->isFloat);
}

}  // namespace

#include "platform/live/WaveFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

std::string Le32(uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}
std::string Le16(uint16_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }

std::string Chunk(const std::string& id, const std::string& body) { return id + Le32(static_cast<uint32_t>(body.size())) + body; }

std::string Format(uint16_t tag = 1, uint16_t bits = 16) {
  return Chunk("fmt ", Le16(tag) + Le16(1) + Le32(22050) + Le32(44100) + Le16(2) + Le16(bits));
}

std::string Riff(const std::string& chunks) { return "RIFF" + Le32(static_cast<uint32_t>(chunks.size() + 4)) + "WAVE" + chunks; }

const std::string kSamples(400, '\x10');

struct TWaveCase {
  const char* name;
  std::string bytes;
  bool playable;
};

class WaveFileTest : public ::testing::TestWithParam<TWaveCase> {};

TEST_P(WaveFileTest, OnlySaneWavesPass) {
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  const std::string& bytes = GetParam().bytes;
  ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
  std::fflush(file);
  EXPECT_EQ(platform::live::IsPlayableWave(fileno(file), static_cast<int64_t>(bytes.size())), GetParam().playable);
  std::fclose(file);
}

INSTANTIATE_TEST_SUITE_P(
    Files, WaveFileTest,
    ::testing::Values(
        TWaveCase{"pcm", Riff(Format() + Chunk("data", kSamples)), true},
        TWaveCase{"float", Riff(Format(3, 32) + Chunk("data", kSamples)), true},
        TWaveCase{"odd_chunk_before_format", Riff(Chunk("LIST", "abc") + std::string(1, '\0') + Format() +
                                                  Chunk("data", kSamples)),
                  true},
        TWaveCase{"empty", "", false},
        TWaveCase{"header_only", Riff(""), false},
        TWaveCase{"truncated_data", Riff(Format() + "data" + Le32(100000) + kSamples), false},
        TWaveCase{"truncated_format", Riff("fmt " + Le32(16) + Le16(1)), false},
        TWaveCase{"empty_data", Riff(Format() + Chunk("data", "")), false},
        TWaveCase{"data_before_format", Riff(Chunk("data", kSamples) + Format()), false},
        TWaveCase{"compressed", Riff(Format(0x55) + Chunk("data", kSamples)), false},
        TWaveCase{"not_riff", "Hello, this is a text file and not a sound at all.", false},
        TWaveCase{"riff_but_not_wave", "RIFF" + Le32(100) + "AVI " + Format() + Chunk("data", kSamples), false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(WaveFileSize, AFileOverTheCapIsNotRead) {
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  const std::string head = Riff(Format()) + "data" + Le32(platform::live::kMaxWaveBytes);
  std::fwrite(head.data(), 1, head.size(), file);
  std::fflush(file);
  const int64_t size = static_cast<int64_t>(head.size()) + platform::live::kMaxWaveBytes;
  ASSERT_EQ(ftruncate(fileno(file), size), 0);
  EXPECT_FALSE(platform::live::IsPlayableWave(fileno(file), size));
  std::fclose(file);
}

}  // namespace

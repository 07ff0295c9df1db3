#include "platform/x11/WavePlayer.h"

#include <pulse/simple.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

namespace platform::x11 {
namespace {

// The server's buffer: a cut-off or a stop waits at most about this long.
constexpr pa_usec_t kBufferUsec = 200'000;
// Playing starts once this much is buffered; shorter sounds are padded with
// silence up to it, or they would never start.
constexpr pa_usec_t kStartUsec = 50'000;
constexpr pa_usec_t kChunkUsec = 50'000;
constexpr auto kStopWait = std::chrono::seconds(1);

pa_sample_format_t SampleFormat(const TWaveLayout& layout) {
  if (layout.isFloat) return PA_SAMPLE_FLOAT32LE;
  switch (layout.bits) {
    case 8:
      return PA_SAMPLE_U8;
    case 16:
      return PA_SAMPLE_S16LE;
    case 24:
      return PA_SAMPLE_S24LE;
    default:
      return PA_SAMPLE_S32LE;
  }
}

}  // namespace

struct TWavePlayer::TShared {
  std::mutex mutex;
  std::condition_variable changed;
  std::shared_ptr<const TWaveSource> next;
  uint64_t requests = 0;
  bool stopping = false;
  bool ended = false;

  // Waits up to `time` for the sound of `request` to give way to a newer one
  // or to the end; true when it must.
  bool WaitSuperseded(uint64_t request, std::chrono::microseconds time) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, time, [&] { return stopping || requests != request; });
  }
};

namespace {

// Streams the samples in small writes, so that a newer sound or the end cuts
// this one off within a chunk.
void PlayOnce(TWavePlayer::TShared& shared, const TWaveSource& source, uint64_t request) {
  const TWaveLayout& layout = source.Layout();
  pa_sample_spec spec{};
  spec.format = SampleFormat(layout);
  spec.rate = layout.rate;
  spec.channels = static_cast<uint8_t>(layout.channels);
  pa_buffer_attr attr{};
  attr.maxlength = UINT32_MAX;
  attr.tlength = static_cast<uint32_t>(pa_usec_to_bytes(kBufferUsec, &spec));
  attr.prebuf = static_cast<uint32_t>(pa_usec_to_bytes(kStartUsec, &spec));
  attr.minreq = UINT32_MAX;
  attr.fragsize = UINT32_MAX;
  int error = 0;
  pa_simple* stream =
      pa_simple_new(nullptr, "Korvex", PA_STREAM_PLAYBACK, nullptr, "Explosion", &spec, nullptr, &attr, &error);
  // No sound server: no sound, and nothing to say about it.
  if (stream == nullptr) return;

  const int64_t frame = static_cast<int64_t>(pa_frame_size(&spec));
  std::vector<unsigned char> chunk(pa_usec_to_bytes(kChunkUsec, &spec));
  int64_t written = 0;
  bool cut = false;
  while (written < layout.dataBytes && !(cut = shared.WaitSuperseded(request, {}))) {
    const int64_t wanted = std::min<int64_t>(static_cast<int64_t>(chunk.size()), layout.dataBytes - written);
    const ssize_t got = pread(source.Fd(), chunk.data(), static_cast<size_t>(wanted), layout.dataOffset + written);
    // A file cut short since it was checked ends the sound there.
    const int64_t whole = got > 0 ? got - got % frame : 0;
    if (whole == 0 || pa_simple_write(stream, chunk.data(), static_cast<size_t>(whole), &error) < 0) break;
    written += whole;
  }
  if (!cut) {
    if (written < attr.prebuf) {
      std::fill(chunk.begin(), chunk.end(), spec.format == PA_SAMPLE_U8 ? 0x80 : 0);
      pa_simple_write(stream, chunk.data(), static_cast<size_t>(attr.prebuf - written), &error);
    }
    // Let what is buffered play out, unless a newer sound comes first.
    const pa_usec_t left = pa_simple_get_latency(stream, &error);
    if (left != static_cast<pa_usec_t>(-1))
      shared.WaitSuperseded(request, std::chrono::microseconds(left + kChunkUsec));
  }
  pa_simple_free(stream);
}

void Run(const std::shared_ptr<TWavePlayer::TShared>& shared) {
  uint64_t request = 0;
  for (;;) {
    std::shared_ptr<const TWaveSource> source;
    {
      std::unique_lock lock(shared->mutex);
      shared->changed.wait(lock, [&] { return shared->stopping || shared->requests != request; });
      if (shared->stopping) break;
      request = shared->requests;
      source = std::move(shared->next);
    }
    if (source) PlayOnce(*shared, *source, request);
  }
  {
    std::lock_guard lock(shared->mutex);
    shared->ended = true;
  }
  shared->changed.notify_all();
}

}  // namespace

TWaveSource::~TWaveSource() { close(fd_); }

TWavePlayer::TWavePlayer() : shared_(std::make_shared<TShared>()) {}

void TWavePlayer::Play(std::shared_ptr<const TWaveSource> source) {
  const bool sound = source != nullptr;
  {
    std::lock_guard lock(shared_->mutex);
    if (shared_->stopping) return;
    shared_->next = std::move(source);
    ++shared_->requests;
  }
  shared_->changed.notify_all();
  // The thread starts with the first sound: a quiet run never has one.
  if (sound && !worker_.joinable()) worker_ = std::thread(Run, shared_);
}

void TWavePlayer::Stop() {
  if (!worker_.joinable()) return;
  bool ended = false;
  {
    std::unique_lock lock(shared_->mutex);
    shared_->stopping = true;
    shared_->next.reset();
    shared_->changed.notify_all();
    ended = shared_->changed.wait_for(lock, kStopWait, [&] { return shared_->ended; });
  }
  if (ended) {
    worker_.join();
  } else {
    worker_.detach();
  }
}

}  // namespace platform::x11

// Plays checked WAV files through PulseAudio on a thread of its own, so the
// GUI thread never waits for the sound server or the disk.
#pragma once

#include <sys/stat.h>

#include <memory>
#include <thread>

#include "platform/x11/WaveFile.h"

namespace platform::x11 {

// A checked sound file, read only through the descriptor it was checked on,
// so a name swapped for a FIFO in between is never opened.
class TWaveSource {
 public:
  TWaveSource(int fd, const struct stat& file, const TWaveLayout& layout) : fd_(fd), file_(file), layout_(layout) {}
  ~TWaveSource();
  TWaveSource(const TWaveSource&) = delete;
  TWaveSource& operator=(const TWaveSource&) = delete;

  int Fd() const { return fd_; }
  const struct stat& File() const { return file_; }
  const TWaveLayout& Layout() const { return layout_; }

 private:
  int fd_;
  struct stat file_;
  TWaveLayout layout_;
};

class TWavePlayer {
 public:
  TWavePlayer();
  ~TWavePlayer() { Stop(); }
  TWavePlayer(const TWavePlayer&) = delete;
  TWavePlayer& operator=(const TWavePlayer&) = delete;

  // Cuts off the sound still playing and starts this one; none is silence.
  // Returns at once.
  void Play(std::shared_ptr<const TWaveSource> source);

  // Silences the player and ends its thread. A sound server that stopped
  // answering may hold that thread: it is then left behind after a second,
  // so the program still ends.
  void Stop();

  struct TShared;

 private:
  std::shared_ptr<TShared> shared_;
  std::thread worker_;
};

}  // namespace platform::x11

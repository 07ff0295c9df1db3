// Sound on X11 desktops. "Explode.wav" may be anything a user can put
// under that name, so only a regular file that reads as a sane WAV is played,
// through the descriptor it was checked on, and off the GUI thread.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "platform/x11/Sound.h"
#include "platform/x11/WaveFile.h"
#include "platform/x11/WavePlayer.h"
#include "platform/x11/XDisplay.h"

namespace platform {
namespace {

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// The checked sound, kept open while its file stays the same, and the player.
class TLoadedSound {
 public:
  bool Holds(const struct stat& file) const { return source_ != nullptr && SameFile(file, source_->File()); }

  void Load(int fd, const struct stat& file, const x11::TWaveLayout& layout) {
    source_ = std::make_shared<const x11::TWaveSource>(fd, file, layout);
  }

  // Playing again cuts off the sound still playing and starts it anew.
  void Play() { player_.Play(source_); }

  // Silences the sound and lets go of its file.
  void Forget() {
    source_.reset();
    player_.Play(nullptr);
  }

  void Release() {
    player_.Stop();
    source_.reset();
  }

 private:
  std::shared_ptr<const x11::TWaveSource> source_;
  x11::TWavePlayer player_;
};

TLoadedSound& Sound() {
  static TLoadedSound sound;
  return sound;
}

}  // namespace

namespace x11 {

void ReleaseSound() { Sound().Release(); }

bool Beep() {
  // The X server's bell at its own volume, as Qt rings it.
  xcb_connection_t* c = Connection();
  if (c == nullptr) return false;
  xcb_bell(c, 0);
  xcb_flush(c);
  return true;
}

bool PlaySound(const char* fileName) {
  TLoadedSound& sound = Sound();
  struct stat file {};
  // A FIFO or a device is never opened: reading one could block or never end.
  if (fileName == nullptr || stat(fileName, &file) != 0 || !S_ISREG(file.st_mode)) {
    sound.Forget();
    return false;
  }
  if (!sound.Holds(file)) {
    const int fd = open(fileName, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat opened {};
    const bool same = fd >= 0 && fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && SameFile(opened, file);
    const auto layout = same ? ReadWaveLayout(fd, opened.st_size) : std::nullopt;
    if (!layout) {
      if (fd >= 0) close(fd);
      sound.Forget();
      return false;
    }
    sound.Load(fd, opened, *layout);
  }
  sound.Play();
  return true;
}

}  // namespace x11
}  // namespace platform

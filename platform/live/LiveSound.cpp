// Sound on the live desktop. "Explode.wav" may be anything a user can put
// under that name, so only a regular file that reads as a sane WAV reaches
// the audio library, which loads and plays it off the GUI thread.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QSoundEffect>
#include <QUrl>
#include <memory>

#include "platform/Platform.h"
#include "platform/live/LiveSound.h"
#include "platform/live/WaveFile.h"

namespace platform {
namespace {

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// The loaded sound and the file it came from. The file stays open so that
// the audio library reads through /proc/self/fd exactly the file that was
// checked, even if the name is swapped for a FIFO in between.
class TLoadedSound {
 public:
  ~TLoadedSound() { Forget(); }

  bool Holds(const struct stat& file) const { return effect_ != nullptr && SameFile(file, file_); }

  void Load(int fd, const struct stat& file) {
    Forget();
    fd_ = fd;
    file_ = file;
    effect_ = std::make_unique<QSoundEffect>();
    // The audio library caches samples by address: each load gets its own.
    QUrl source = QUrl::fromLocalFile(QStringLiteral("/proc/self/fd/%1").arg(fd));
    source.setQuery(QStringLiteral("load=%1").arg(++loads_));
    effect_->setSource(source);
  }

  // Playing again cuts off the sound still playing and starts it anew.
  void Play() { effect_->play(); }

  void Forget() {
    effect_.reset();
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  std::unique_ptr<QSoundEffect> effect_;
  int fd_ = -1;
  struct stat file_ {};
  int loads_ = 0;
};

TLoadedSound& Sound() {
  static TLoadedSound sound;
  return sound;
}

}  // namespace

namespace live {

void ReleaseSound() { Sound().Forget(); }

}  // namespace live

bool MessageBeep(unsigned) {
  QApplication::beep();
  return true;
}

bool PlaySoundA(const char* fileName, void*, unsigned) {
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
    if (!same || !live::IsPlayableWave(fd, opened.st_size)) {
      if (fd >= 0) close(fd);
      sound.Forget();
      return false;
    }
    sound.Load(fd, opened);
  }
  sound.Play();
  return true;
}

}  // namespace platform

/*
 * Carries a signal out of its handler, where little may be done, into the event loop, where
 * onSignal_ can run ordinary code. OnSignal writes to the pipe and a socket notifier reads the
 * other end. The pipe and the saved actions are shared by the whole process, so only one
 * TSignalWatch may exist at a time.
 */
#include "shell/SignalWatch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iterator>

namespace {

constexpr int kWatched[] = {SIGINT, SIGTERM, SIGHUP};
int Pipe[2] = {-1, -1};
// What each watched signal did before korvex watched it.
struct sigaction Previous[std::size(kWatched)];
bool Watching[std::size(kWatched)];

bool IgnoredFromStart(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_IGN;
}

void OnSignal(int signal) {
  // The write may change errno under the code the signal interrupted.
  const int saved = errno;
  const unsigned char number = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t written = write(Pipe[1], &number, 1);
  errno = saved;
}

}  // namespace

TSignalWatch::TSignalWatch(std::function<void(int)> onSignal) : onSignal_(std::move(onSignal)) {
  if (pipe2(Pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(Pipe[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
    unsigned char number = 0;
    // One byte is taken per activation; the notifier fires again while more wait.
    if (read(Pipe[0], &number, 1) == 1) onSignal_(number);
  });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(kWatched); ++i) {
    Watching[i] = sigaction(kWatched[i], nullptr, &Previous[i]) == 0 && !IgnoredFromStart(Previous[i]) &&
                  sigaction(kWatched[i], &action, nullptr) == 0;
  }
}

TSignalWatch::~TSignalWatch() {
  // The old actions go back before the pipe closes, or a late signal would write to a closed
  // descriptor.
  for (std::size_t i = 0; i < std::size(kWatched); ++i) {
    if (Watching[i]) sigaction(kWatched[i], &Previous[i], nullptr);
    Watching[i] = false;
  }
  notifier_.reset();
  for (int& fd : Pipe) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

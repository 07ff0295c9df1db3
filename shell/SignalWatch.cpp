#include "shell/SignalWatch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {

constexpr int kWatched[] = {SIGINT, SIGTERM, SIGHUP};
int Pipe[2] = {-1, -1};

void OnSignal(int signal) {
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
    if (read(Pipe[0], &number, 1) == 1) onSignal_(number);
  });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : kWatched) sigaction(signal, &action, nullptr);
}

TSignalWatch::~TSignalWatch() {
  for (int signal : kWatched) std::signal(signal, SIG_DFL);
  notifier_.reset();
  for (int& fd : Pipe) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

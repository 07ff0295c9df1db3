// SIGINT, SIGTERM and SIGHUP, turned into events of the Qt event loop: the
// handler only writes the signal's number to a pipe. One ignored when korvex
// started (nohup) stays ignored; teardown puts back what was there.
#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>

class TSignalWatch {
 public:
  explicit TSignalWatch(std::function<void(int)> onSignal);
  ~TSignalWatch();

 private:
  std::function<void(int)> onSignal_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

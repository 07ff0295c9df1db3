// Hears the X server ask a window to be repainted: it sends the exposed
// rectangles in a series, and the whole region goes on once the series ends.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QRegion>
#include <cstdint>
#include <functional>

namespace platform::live {

class TExposeWatch final : public QAbstractNativeEventFilter {
 public:
  using TExposed = std::function<void(const QRegion&)>;
  // Whether an expose, numbered with the last request the server had
  // carried out when it sent it, asks for nothing new: it is dropped, and
  // Qt does not hear it either.
  using TAnswered = std::function<bool(uint32_t sequence)>;

  // Install it on the application to hear the window's exposes.
  TExposeWatch(unsigned window, TExposed exposed, TAnswered answered = nullptr);

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  unsigned window_;
  TExposed exposed_;
  TAnswered answered_;
  // The rectangles of the series heard so far.
  QRegion pending_;
};

}  // namespace platform::live

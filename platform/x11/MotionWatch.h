// The pointer's moves as they happen: XInput 2's raw motion events, heard
// on Qt's connection, which come for every move over any window while the
// X server sees the pointer at all. The moves between two turns of the
// event loop make one call.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QTimer>
#include <cstdint>
#include <functional>

namespace platform::x11 {

class TMotionWatch final : public QAbstractNativeEventFilter {
 public:
  explicit TMotionWatch(std::function<void()> moved);
  ~TMotionWatch() override;
  TMotionWatch(const TMotionWatch&) = delete;
  TMotionWatch& operator=(const TMotionWatch&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  // Adds raw motion to what korvex hears of the root window, or takes it out.
  void Select(bool raw);

  std::function<void()> moved_;
  // The XInput extension's major opcode, or 0 where the server has none.
  uint8_t opcode_ = 0;
  QTimer call_;
};

}  // namespace platform::x11

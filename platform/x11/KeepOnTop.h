// Keeps a window above every other top-level window, also without a window
// manager, where the stay-on-top hint means nothing: whenever another window
// is mapped or stacked right above it, it is raised again, with the windows
// kept right below it.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QTimer>
#include <QWindow>
#include <vector>

namespace platform::x11 {

class TKeepOnTop final : public QAbstractNativeEventFilter {
 public:
  // The window's native window must exist.
  explicit TKeepOnTop(QWindow& window);
  ~TKeepOnTop() override;

  // Keeps the window on top too, right below the others.
  void KeepAlso(unsigned window);

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  void Raise();
  bool Ours(unsigned window) const;

  // From the bottom up.
  std::vector<unsigned> windows_;
  // Another program that keeps itself on top the same way would answer each
  // raise with its own; at most one raise per period keeps that a slow duel.
  QTimer cooldown_;
  bool pending_ = false;
};

}  // namespace platform::x11

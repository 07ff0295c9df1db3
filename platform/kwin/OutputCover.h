// Where the overlay is not: a clear layer-shell surface over another output,
// shown only while the hidden pointer is held in a box there. Its input
// region is that box and its cursor is clear, so the pointer is hidden
// there as it is over the overlay; clicks elsewhere reach the windows below.
#pragma once

#include <QRasterWindow>
#include <QRect>
#include <optional>

class QScreen;

namespace platform::kwin {

class TOutputCover final : public QRasterWindow {
 public:
  explicit TOutputCover(QScreen* output);

  // The box, in the output's own logical pixels, or none: the surface
  // goes.
  void Cover(const std::optional<QRect>& box);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace platform::kwin

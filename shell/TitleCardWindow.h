// The title card: a small black borderless window in the middle of the
// screen, on top, with red text. Four seconds after it is created it says
// its time is up, and the overlay takes over. It lives in korvex-card, a
// program of its own: the fonts that draw its texts then never take room in
// korvex's memory.
#pragma once

#include <QFont>
#include <QRasterWindow>
#include <QRect>
#include <QString>
#include <QTimer>
#include <array>
#include <functional>

#include "shell/TitleCard.h"

// One text of the card, drawn as a label draws its text.
struct TCardText {
  explicit TCardText(const TCardLabel& label);

  // The text's band on the card.
  QRect Rect;
  QFont Font;
  QString Caption;
};

class TTitleCardWindow final : public QRasterWindow {
 public:
  explicit TTitleCardWindow(std::function<void()> timeUp);

 private:
  void OnTimeUp();
  void paintEvent(QPaintEvent* event) override;

  std::array<TCardText, std::size(kCardLabels)> texts_;
  QTimer timer_;
  std::function<void()> timeUp_;
};

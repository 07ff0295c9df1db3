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

class TStartForm final : public QRasterWindow {
 public:
  explicit TStartForm(std::function<void()> timeUp);

 private:
  void Timer1Timer();
  void paintEvent(QPaintEvent* event) override;

  TCardText Label1{kCardLabels[0]};
  TCardText Label2{kCardLabels[1]};
  TCardText Label3{kCardLabels[2]};
  TCardText Label4{kCardLabels[3]};
  TCardText Label5{kCardLabels[4]};
  QTimer Timer1;
  std::function<void()> TimeUp;
};

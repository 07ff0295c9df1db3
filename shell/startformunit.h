// The title card: a small black borderless window in the middle of the
// screen, on top, with red text. Four seconds after it is created it hands
// over to the overlay and hides itself for good.
#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>

class TStartForm final : public QWidget {
 public:
  TStartForm();

 private:
  void Timer1Timer();

  QLabel Label1{this};
  QLabel Label2{this};
  QLabel Label3{this};
  QLabel Label4{this};
  QLabel Label5{this};
  QTimer Timer1;
};

extern TStartForm* StartForm;

#include "shell/startformunit.h"

#include <QPainter>
#include <iterator>
#include <utility>

namespace {

constexpr int kCardMs = 4000;

}  // namespace

TCardText::TCardText(const TCardLabel& label)
    : Rect(0, label.Top, kLabelWidth, label.Height),
      Font(QString::fromLatin1(label.FontName)),
      Caption(QString::fromLatin1(label.Caption)) {
  Font.setPixelSize(label.FontPixels);
}

TStartForm::TStartForm(std::function<void()> timeUp) : TimeUp(std::move(timeUp)) {
  setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  const QSize size(kCardWidth, kCardHeight);
  resize(size);
  setMinimumSize(size);
  setMaximumSize(size);
  connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Timer1.start(kCardMs);
}

void TStartForm::paintEvent(QPaintEvent*) {
  static_assert(std::size(kCardLabels) == 5, "one text of the card for each label");
  QPainter painter(this);
  painter.fillRect(QRect(0, 0, kCardWidth, kCardHeight), Qt::black);
  painter.setPen(Qt::red);
  // Later texts over earlier ones where their bands meet, as stacked labels.
  for (const TCardText* text : {&Label1, &Label2, &Label3, &Label4, &Label5}) {
    painter.setFont(text->Font);
    painter.drawText(text->Rect, Qt::AlignHCenter | Qt::AlignTop, text->Caption);
  }
}

void TStartForm::Timer1Timer() {
  // Stopped for good: Qt would read an interval of 0 as "fire at every turn".
  Timer1.stop();
  TimeUp();
}

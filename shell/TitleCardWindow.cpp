/*
 * Turns the label table into rectangles, fonts and captions once, at construction, and draws from
 * those at each paint. The timer runs apart from the painting and ends in one call of timeUp_,
 * which decides what becomes of the window.
 */
#include "shell/TitleCardWindow.h"

#include <QPainter>
#include <iterator>
#include <utility>

#include "shell/Timing.h"

TCardText::TCardText(const TCardLabel& label)
    : Rect(0, label.Top, kLabelWidth, label.Height),
      Font(QString::fromLatin1(label.FontName)),
      Caption(QString::fromLatin1(label.Caption)) {
  // Set in pixels, as the bands are, so the screen's DPI does not change the size.
  Font.setPixelSize(label.FontPixels);
}

namespace {

// TCardText has no default constructor, so the array cannot be made first and filled in a loop;
// the indices 0 to 4 expand to one element per label.
template <std::size_t... I>
std::array<TCardText, sizeof...(I)> TextsOf(std::index_sequence<I...>) {
  return {TCardText(kCardLabels[I])...};
}

}  // namespace

TTitleCardWindow::TTitleCardWindow(std::function<void()> timeUp)
    : texts_(TextsOf(std::make_index_sequence<std::size(kCardLabels)>())), timeUp_(std::move(timeUp)) {
  setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  const QSize size(kCardWidth, kCardHeight);
  resize(size);
  setMinimumSize(size);
  setMaximumSize(size);
  connect(&timer_, &QTimer::timeout, this, [this] { OnTimeUp(); });
  timer_.start(kCardMs);
}

void TTitleCardWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(QRect(0, 0, kCardWidth, kCardHeight), Qt::black);
  painter.setPen(Qt::red);
  // Later texts over earlier ones where their bands meet, as stacked labels.
  for (const TCardText& text : texts_) {
    painter.setFont(text.Font);
    painter.drawText(text.Rect, Qt::AlignHCenter | Qt::AlignTop, text.Caption);
  }
}

void TTitleCardWindow::OnTimeUp() {
  // Stopped for good: Qt would read an interval of 0 as "fire at every turn".
  timer_.stop();
  timeUp_();
}

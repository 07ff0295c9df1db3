#include "shell/startformunit.h"

#include <cstddef>
#include <iterator>

#include "shell/DrawFormUnit.h"
#include "shell/TitleCard.h"

TStartForm* StartForm = nullptr;

namespace {

constexpr int kCardMs = 4000;

// A label of the card: red text at the top of its band, centred across it.
void Place(QLabel& label, const TCardLabel& text) {
  label.setGeometry(0, text.Top, kLabelWidth, text.Height);
  label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  QFont font(QString::fromLatin1(text.FontName));
  font.setPixelSize(text.FontPixels);
  label.setFont(font);
  QPalette palette = label.palette();
  palette.setColor(QPalette::WindowText, Qt::red);
  label.setPalette(palette);
  label.setText(QString::fromLatin1(text.Caption));
}

}  // namespace

TStartForm::TStartForm() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setFixedSize(kCardWidth, kCardHeight);
  QPalette palette;
  palette.setColor(QPalette::Window, Qt::black);
  setPalette(palette);
  setAutoFillBackground(true);

  QLabel* const labels[] = {&Label1, &Label2, &Label3, &Label4, &Label5};
  static_assert(std::size(labels) == std::size(kCardLabels), "one label for each text of the card");
  for (std::size_t i = 0; i < std::size(labels); ++i) Place(*labels[i], kCardLabels[i]);

  connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Timer1.start(kCardMs);
}

void TStartForm::Timer1Timer() {
  // Stopped for good: Qt would read an interval of 0 as "fire at every turn".
  Timer1.stop();
  DrawForm = new TDrawForm();
  DrawForm->show();
  hide();
}

#include "shell/startformunit.h"

#include "shell/DrawFormUnit.h"

TStartForm* StartForm = nullptr;

namespace {

constexpr int kCardWidth = 352;
constexpr int kCardHeight = 144;
constexpr int kLabelWidth = 345;
constexpr int kCardMs = 4000;

// A label of the card: red text centred at the top of its band. The font
// height is the character height in pixels, without internal leading.
void Place(QLabel& label, int top, int height, const char* face, int pixels, const char* text) {
  label.setGeometry(0, top, kLabelWidth, height);
  label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  QFont font(QString::fromLatin1(face));
  font.setPixelSize(pixels);
  label.setFont(font);
  QPalette palette = label.palette();
  palette.setColor(QPalette::WindowText, Qt::red);
  label.setPalette(palette);
  label.setText(QString::fromLatin1(text));
}

}  // namespace

TStartForm::TStartForm() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setFixedSize(kCardWidth, kCardHeight);
  QPalette palette;
  palette.setColor(QPalette::Window, Qt::black);
  setPalette(palette);
  setAutoFillBackground(true);

  Place(Label1, 0, 49, "Arial Black", 40, "Korvex");
  Place(Label2, 48, 33, "Arial Black", 20, "by the Korvex crew");
  Place(Label3, 88, 17, "Arial", 13, "This toy belongs to everyone who");
  Place(Label4, 104, 17, "Arial", 13, "plays with it. Made in 2026.");
  Place(Label5, 120, 17, "Arial", 13, "korvex.example");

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

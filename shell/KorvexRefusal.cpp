// korvex-refusal TEXT: shows why korvex will not run in a dialog until it is
// closed. korvex becomes this program, so it ends with korvex's status for a
// refusal, 1.
#include <QApplication>
#include <QMessageBox>
#include <cstdio>

int main(int argc, char** argv) {
  constexpr int kRefused = 1;
  if (argc != 2) {
    std::fputs("usage: korvex-refusal TEXT\n", stderr);
    return kRefused;
  }
  // The refusal is the one line korvex writes: Qt's own notes stay out.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  // The dialog is korvex's window, to the window manager as to a person: Qt
  // names its windows' class after the program it is given.
  char name[] = "korvex";
  int qtArgc = 1;
  char* qtArgv[] = {name, nullptr};
  QApplication application(qtArgc, qtArgv);
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Korvex"), QString::fromUtf8(argv[1]), QMessageBox::Ok);
  box.exec();
  return kRefused;
}

#include "shell/RefusalDialog.h"

#include <QApplication>
#include <QMessageBox>

void ShowRefusal(char* program, const std::string& text) {
  // The refusal is the one line korvex writes: Qt's own notes stay out.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  int argc = 1;
  char* argv[] = {program, nullptr};
  QApplication application(argc, argv);
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Korvex"), QString::fromStdString(text), QMessageBox::Ok);
  box.exec();
}

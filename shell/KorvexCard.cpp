// korvex-card X Y: shows the title card with its top-left corner at (X, Y),
// writes a line once its time is up, and ends when korvex closes its
// standard input, which korvex does once the overlay shows, or when korvex
// ends, however it ends.
#include <unistd.h>

#include <QGuiApplication>
#include <QSocketNotifier>
#include <cstdio>
#include <cstdlib>

#include "shell/TitleCardWindow.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: korvex-card X Y\n", stderr);
    return 2;
  }
  // The card is korvex's window, to the window manager as to a person: Qt
  // names its windows' class after the program it is given. Qt's own notes
  // stay out, as korvex keeps its standard error to its own lines.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  char name[] = "korvex";
  int qtArgc = 1;
  char* qtArgv[] = {name, nullptr};
  QGuiApplication application(qtArgc, qtArgv);
  application.setQuitOnLastWindowClosed(false);

  QSocketNotifier closed(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&closed, &QSocketNotifier::activated, &application, [&] {
    char byte;
    if (read(STDIN_FILENO, &byte, 1) <= 0) application.quit();
  });
  TTitleCardWindow card([] {
    std::fputs("time up\n", stdout);
    std::fflush(stdout);
  });
  card.setPosition(std::atoi(argv[1]), std::atoi(argv[2]));
  card.show();
  return application.exec();
}

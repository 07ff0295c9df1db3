// korvex-tray: korvex's item in the system tray, titled "Korvex is running",
// with one entry, Stop Korvex, which writes a line. It ends when korvex closes
// its standard input, which korvex's end does however it ends, and at once,
// saying nothing, where the desktop has no tray.
#include <unistd.h>

#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QSocketNotifier>
#include <QSystemTrayIcon>
#include <cstdio>

int main(int argc, char**) {
  if (argc != 1) {
    std::fputs("usage: korvex-tray\n", stderr);
    return 2;
  }
  // korvex keeps its standard error to its own lines: Qt's notes stay out.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  // The item is korvex's, to the tray as to a person: Qt titles it with the
  // application's name.
  char name[] = "korvex";
  int qtArgc = 1;
  char* qtArgv[] = {name, nullptr};
  QApplication application(qtArgc, qtArgv);
  application.setApplicationName(QStringLiteral("Korvex"));
  application.setQuitOnLastWindowClosed(false);
  if (!QSystemTrayIcon::isSystemTrayAvailable()) return 0;

  QSocketNotifier closed(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&closed, &QSocketNotifier::activated, &application, [&] {
    char byte;
    if (read(STDIN_FILENO, &byte, 1) <= 0) application.quit();
  });
  // Drawn ahead of time at the sizes trays ask for: the SVG would need an
  // image plugin a bare system may lack.
  QIcon icon;
  for (const char* size : {"16x16", "22x22", "24x24", "32x32", "48x48", "64x64"}) {
    icon.addFile(QStringLiteral(":/icons/%1/korvex.png").arg(QLatin1String(size)));
  }
  QMenu menu;
  menu.addAction(QStringLiteral("Stop Korvex"), [] {
    std::fputs("stop\n", stdout);
    std::fflush(stdout);
  });
  QSystemTrayIcon item(icon);
  item.setToolTip(QStringLiteral("Korvex is running"));
  // Set before the item shows: only then does Qt offer the menu with it.
  item.setContextMenu(&menu);
  item.show();
  return application.exec();
}

// korvex-card X Y SCALE: shows the title card with its top-left corner at
// (X, Y) in pixels SCALE times the screen's (on Wayland, in the middle of the
// screen), drawn SCALE times as large, writes a line once its time is
// up, and ends when korvex closes its standard input, which korvex does once
// the overlay shows, or when korvex ends, however it ends.
#include <unistd.h>

#include <QGuiApplication>
#include <QSocketNotifier>
#include <cstdio>
#include <cstdlib>

#include "shell/TitleCardWindow.h"

#ifdef KORVEX_LAYER_SHELL
#include <LayerShellQt/Shell>
#include <LayerShellQt/Window>
#endif

namespace {

#ifdef KORVEX_LAYER_SHELL
// korvex runs Qt on Wayland only on KDE Plasma's Wayland session. There a
// toplevel card would go where KWin puts it and take the keyboard from the
// person's window; a layer surface with no anchors is centred and takes no
// keys.
bool OnWayland() { return qgetenv("QT_QPA_PLATFORM") == "wayland"; }
#endif

void Place(TTitleCardWindow& card, int x, int y) {
#ifdef KORVEX_LAYER_SHELL
  if (OnWayland()) {
    LayerShellQt::Window* layer = LayerShellQt::Window::get(&card);
    layer->setLayer(LayerShellQt::Window::LayerOverlay);
    layer->setAnchors({});
    layer->setKeyboardInteractivity(LayerShellQt::Window::KeyboardInteractivityNone);
    layer->setScope(QStringLiteral("korvex-card"));
    return;
  }
#endif
  card.setPosition(x, y);
}

}  // namespace

int main(int argc, char** argv) {
  const int scale = argc == 4 ? std::atoi(argv[3]) : 0;
  if (scale < 1) {
    std::fputs("usage: korvex-card X Y SCALE\n", stderr);
    return 2;
  }
  // Where a logical pixel of the desktop takes several of the X screen's,
  // Qt draws the card with all of them, its text too.
  if (scale > 1) qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
  // The card is korvex's window, to the window manager as to a person: Qt
  // names its windows' class after the program it is given. Qt's own notes
  // stay out, as korvex keeps its standard error to its own lines.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
#ifdef KORVEX_LAYER_SHELL
  if (OnWayland()) LayerShellQt::Shell::useLayerShell();
#endif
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
  Place(card, std::atoi(argv[1]), std::atoi(argv[2]));
  card.show();
  return application.exec();
}

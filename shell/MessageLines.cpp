#include "shell/MessageLines.h"

#include <QGuiApplication>
#include <QString>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/x11/XDisplay.h"

namespace {

std::atomic<bool> ConnectionLossTold{false};

bool ConnectionLost() {
  if (qGuiApp == nullptr) return false;
  xcb_connection_t* c = platform::x11::QtConnection();
  return c != nullptr && xcb_connection_has_error(c) != 0;
}

void WriteLines(const QString& text) {
  for (const QString& line : text.split('\n')) std::fprintf(stderr, "korvex: %s\n", qPrintable(line));
}

// Qt's notes (a missing XDG_RUNTIME_DIR, a font it could not find) mean
// nothing to a player: they are shown only when asked for. A fatal one is
// always shown, since the process ends with it.
bool QtMessagesWanted(QtMsgType type) {
  static const bool asked = !qEnvironmentVariableIsEmpty("KORVEX_QT_MESSAGES");
  return asked || type == QtFatalMsg;
}

void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // Qt's own words guess that the server died, yet the server may well have
  // closed only our connection (xkill): say what is known, once.
  if (ConnectionLost()) {
    if (!ConnectionLossTold.exchange(true)) {
      const char* display = std::getenv("DISPLAY");
      WriteLines(QString("the connection to the X display \"%1\" was lost or closed").arg(display ? display : ""));
    }
    // Qt would now exit() from inside its event loop, running teardown with
    // every window alive over a dead connection. Nothing is left to undo:
    // the server drops our hidden cursor and barriers with the connection.
    std::_Exit(1);
  }
  if (QtMessagesWanted(type)) WriteLines(qFormatLogMessage(type, context, message));
}

}  // namespace

void InstallMessageLines() { qInstallMessageHandler(OnMessage); }

#include "shell/StartNotice.h"

#include <unistd.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

void NotifyHowToStop(platform::x11::TRoute route) {
  if (isatty(STDIN_FILENO) || isatty(STDOUT_FILENO) || isatty(STDERR_FILENO)) return;
  // Without an address the bus library would try to start a bus of its own.
  if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  QDBusMessage notify = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
      QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
  // On GNOME's Wayland session the shell may not see Esc held in another
  // program; the top bar is always there. On KWin's no program sees Esc
  // without taking it from the others.
  const char* howToStop = "To stop it, hold Esc down for two seconds.";
  if (route == platform::x11::TRoute::GnomeShell) {
    howToStop = "To stop it, click its icon in the top bar and choose Stop Korvex, or hold Esc down for two seconds.";
  } else if (route == platform::x11::TRoute::KWin) {
    howToStop = "To stop it, press Meta+Shift+Esc.";
  }
  // Application, replaced id, icon, summary, body, actions, hints, timeout
  // (-1: the service's own).
  notify << QStringLiteral("Korvex") << 0u << QStringLiteral("korvex") << QStringLiteral("Korvex is running")
         << QString::fromUtf8(howToStop) << QStringList() << QVariantMap() << -1;
  bus.send(notify);
}

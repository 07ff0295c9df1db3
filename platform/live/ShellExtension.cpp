#include "platform/live/ShellExtension.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

namespace platform::live {
namespace {

// A shell that runs answers within milliseconds; one that hangs must not
// hold korvex's start for long.
constexpr int kAskMs = 3000;

}  // namespace

unsigned ShellExtensionVersion() {
  // Without an address the bus library would try to start a bus of its own.
  if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return 0;
  const QString name = QStringLiteral("korvex-extension-probe");
  unsigned version = 0;
  {
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
    if (bus.isConnected()) {
      QDBusMessage get = QDBusMessage::createMethodCall(kShellService, kExtensionPath,
                                                        QStringLiteral("org.freedesktop.DBus.Properties"),
                                                        QStringLiteral("Get"));
      get << kExtensionInterface << QStringLiteral("Version");
      const QDBusMessage reply = bus.call(get, QDBus::Block, kAskMs);
      if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
        version = reply.arguments().front().value<QDBusVariant>().variant().toUInt();
      }
    }
  }
  QDBusConnection::disconnectFromBus(name);
  return version;
}

}  // namespace platform::live

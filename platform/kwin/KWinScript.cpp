#include "platform/kwin/KWinScript.h"

#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <array>

namespace platform::kwin {
namespace {

const QString kKWin = QStringLiteral("org.kde.KWin");
const QString kScripting = QStringLiteral("/Scripting");
const QString kScriptingInterface = QStringLiteral("org.kde.kwin.Scripting");

// %1 korvex's unique bus name, %2 the object, %3 its interface, %4 the
// script's own name in KWin, %5 the secret that each call carries.
constexpr char kScript[] = R"js(const korvex = "%1";
const object = "%2";
const objectInterface = "%3";
const scriptName = "%4";
const secret = "%5";

// A mouse may move a thousand times a second: korvex hears of the pointer
// where it came to rest, as often as its answer asks, more often while it
// holds the pointer.
let last = null;
function report() {
  const at = workspace.cursorPos;
  if (last !== null && last.x === at.x && last.y === at.y) return;
  // KWin's point follows the pointer: keep a copy.
  last = {x: at.x, y: at.y};
  callDBus(korvex, object, objectInterface, "Moved", secret, last.x, last.y, function (next) {
    if (next > 0) soon.interval = next;
  });
}
const soon = new QTimer();
soon.singleShot = true;
soon.interval = 10;
soon.timeout.connect(report);
workspace.cursorPosChanged.connect(function () {
  if (!soon.active) soon.start();
});
report();

registerShortcut("Stop Korvex", "Stop Korvex", "Meta+Shift+Esc", function () {
  callDBus(korvex, object, objectInterface, "Stop", secret);
});

// Nothing is left once korvex is gone, even after a kill -9.
const watch = new QTimer();
watch.interval = 500;
watch.timeout.connect(function () {
  callDBus("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner", korvex,
           function (owned) {
             if (owned) return;
             watch.stop();
             callDBus("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", "unloadScript", scriptName);
           });
});
watch.start();
)js";

// Arguments go out in the order given, and loadScript takes the file first, then the name.
QDBusMessage Scripting(const QString& method, const QList<QVariant>& arguments = {}) {
  QDBusMessage call = QDBusMessage::createMethodCall(kKWin, kScripting, kScriptingInterface, method);
  call.setArguments(arguments);
  return call;
}

// 128 bits from the system's source, as hexadecimal text a script can hold.
QByteArray MakeSecret() {
  std::array<quint32, 4> words;
  QRandomGenerator::system()->fillRange(words.data(), words.size());
  return QByteArray(reinterpret_cast<const char*>(words.data()), sizeof words).toHex();
}

}  // namespace

std::unique_ptr<TKWinScript> TKWinScript::Load(QDBusConnection& bus, std::string& problem) {
  // A unique bus name (":1.42") holds only characters a script name may.
  const QString service = bus.baseService();
  QString name = QStringLiteral("korvex") + service;
  name.replace(QLatin1Char(':'), QLatin1Char('-')).replace(QLatin1Char('.'), QLatin1Char('-'));
  // Only the person's own programs may write to the runtime folder.
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  const QString file = QDir(folder).filePath(name + QStringLiteral(".js"));
  QFile out(file);
  const QByteArray secret = MakeSecret();
  const QByteArray text = QString::fromLatin1(kScript)
                              .arg(service, QString::fromLatin1(kReportPath), QString::fromLatin1(kReportInterface),
                                   name, QString::fromLatin1(secret))
                              .toUtf8();
  // The folder is the person's alone; the file is kept to them as well.
  if (folder.isEmpty() ||
      !out.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
      !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || out.write(text) != text.size() ||
      !out.flush()) {
    problem = "cannot write korvex's KWin script to " + file.toStdString() + ": " + out.errorString().toStdString();
    return nullptr;
  }
  out.close();
  std::unique_ptr<TKWinScript> script(new TKWinScript(bus, name, file, secret));
  const QDBusMessage loaded = bus.call(Scripting(QStringLiteral("loadScript"), {file, name}));
  if (loaded.type() != QDBusMessage::ReplyMessage || loaded.arguments().value(0).toInt() < 0) {
    problem = "KWin did not load korvex's script: " + (loaded.type() == QDBusMessage::ErrorMessage
                                                           ? loaded.errorMessage().toStdString()
                                                           : std::string("it refused it"));
    return nullptr;
  }
  const QDBusMessage started = bus.call(Scripting(QStringLiteral("start")));
  if (started.type() != QDBusMessage::ReplyMessage) {
    problem = "KWin did not start korvex's script: " + started.errorMessage().toStdString();
    return nullptr;
  }
  return script;
}

TKWinScript::TKWinScript(QDBusConnection& bus, QString name, QString file, QByteArray secret)
    : bus_(bus), name_(std::move(name)), file_(std::move(file)), secret_(std::move(secret)) {}

TKWinScript::~TKWinScript() {
  // The answer is not looked at, since this also runs after a load that failed.
  bus_.call(Scripting(QStringLiteral("unloadScript"), {name_}));
  Ran();
}

// Clearing the path makes a second call do nothing: the pointer link calls this after the first
// report, and the destructor calls it again.
void TKWinScript::Ran() {
  if (!file_.isEmpty()) QFile::remove(file_);
  file_.clear();
}

bool TKWinScript::Carries(const QString& secret) const {
  const QByteArray said = secret.toLatin1();
  if (said.size() != secret_.size()) return false;
  // Compared in full whatever the first difference, so that the time taken
  // tells a guesser nothing.
  unsigned char differs = 0;
  for (qsizetype i = 0; i < said.size(); ++i) differs |= static_cast<unsigned char>(said[i] ^ secret_[i]);
  return differs == 0;
}

}  // namespace platform::kwin

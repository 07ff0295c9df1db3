#include "platform/kwin/FakeInputEntry.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace platform::kwin {
namespace {

// An argument of Exec, quoted as desktop entries quote them: a backslash
// before each of "`$\, and every backslash doubled again in the value.
std::string ExecArgument(const std::string& argument) {
  std::string quoted = "\"";
  for (const char c : argument) {
    if (c == '"' || c == '`' || c == '$') quoted += "\\\\";
    quoted += c == '\\' ? std::string(4, '\\') : std::string(1, c);
  }
  return quoted + "\"";
}

}  // namespace

std::string FakeInputEntryText(const std::string& program) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Korvex\n"
         "Comment=Lets Korvex move the pointer on KDE Plasma's Wayland session\n"
         "Exec=" +
         ExecArgument(program) +
         "\n"
         "NoDisplay=true\n"
         "X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input\n";
}

bool WriteFakeInputEntry(std::string& problem) {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
  const QString path = QDir(folder).filePath(QStringLiteral("korvex-fake-input.desktop"));
  const QByteArray text =
      QByteArray::fromStdString(FakeInputEntryText(QCoreApplication::applicationFilePath().toStdString()));
  QSaveFile file(path);
  if (folder.isEmpty() || !QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly) ||
      file.write(text) != text.size() || !file.commit()) {
    problem = "cannot write " + path.toStdString() + ": " + file.errorString().toStdString();
    return false;
  }
  // KDE finds a new entry at once only once it indexes the applications
  // again; without the indexer KWin finds it after a few seconds anyway.
  // What the indexer says is not korvex's to pass on.
  QProcess index;
  index.setStandardOutputFile(QProcess::nullDevice());
  index.setStandardErrorFile(QProcess::nullDevice());
  index.start(QStringLiteral("kbuildsycoca6"), {});
  index.waitForFinished();
  return true;
}

}  // namespace platform::kwin

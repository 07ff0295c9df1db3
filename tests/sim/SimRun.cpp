/*
 * Starts the simulator as a child process in the fixture's scratch directory and gives tests
 * helpers to write, read and list files there. Relative names in the arguments land where the
 * helpers look.
 */
#include "SimRun.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>

namespace korvex::test {

TSimResult SimRunTest::Run(const QStringList& arguments, const QByteArray& input, void (*inChild)()) const {
  QProcess process;
  process.setWorkingDirectory(dir_.path());
  if (inChild != nullptr) process.setChildProcessModifier(inChild);
  process.start(KORVEX_SIM, arguments);
  EXPECT_TRUE(process.waitForStarted()) << KORVEX_SIM;
  process.write(input);
  // Closing the channel once the input is written gives the child its end of input; a child
  // reading standard input to the end would otherwise wait forever.
  process.closeWriteChannel();
  // No limit: the runs are short, and ctest bounds a hung one.
  process.waitForFinished(-1);
  // The exit code means something only when Crashed is false, so tests check that first.
  return {process.exitStatus() == QProcess::CrashExit, process.exitCode(), process.readAllStandardOutput(),
          process.readAllStandardError()};
}

void SimRunTest::WriteFile(const QString& name, const QByteArray& bytes) const {
  QFile file(Path(name));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
  ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray SimRunTest::ReadFile(const QString& name) const {
  QFile file(Path(name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
  return file.readAll();
}

QStringList SimRunTest::Listing() const {
  QStringList entries;
  QDirIterator it(dir_.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) entries << it.next();
  // Directory iteration has no fixed order; sorting makes the list comparable.
  entries.sort();
  return entries;
}

}  // namespace korvex::test

// Runs the built korvex-sim in a scratch directory of its own.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <string>

namespace korvex::test {

struct TSimResult {
  bool Crashed = false;
  int ExitCode = -1;
  QByteArray Out;
  QByteArray Err;
};

class SimRunTest : public ::testing::Test {
 protected:
  // Runs korvex-sim with these arguments in the scratch directory, feeding
  // `input` to its standard input. `inChild`, when given, runs in the child
  // process just before korvex-sim starts there.
  TSimResult Run(const QStringList& arguments, const QByteArray& input = {}, void (*inChild)() = nullptr) const;

  QString Path(const QString& name) const { return dir_.filePath(name); }
  void WriteFile(const QString& name, const QByteArray& bytes) const;
  QByteArray ReadFile(const QString& name) const;
  // Every entry of the scratch directory, hidden ones included, recursively.
  QStringList Listing() const;

 private:
  QTemporaryDir dir_;
};

}  // namespace korvex::test

/*
 * Opens standard output, a device or pipe, or a staged file, and keeps it behind one QFileDevice
 * pointer so that Write and Fail need not know which it is. Only Finish tells them apart, to
 * commit the staged file. If a run throws before Finish, the QSaveFile is destroyed uncommitted
 * and the target stays as it was.
 */
#include "TraceOutput.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>

#include "SimInput.h"
#include "StandardStreams.h"

namespace korvex::sim {

TTraceOutput::TTraceOutput(const std::string& path) : path_(path) {
  const QString name = QString::fromStdString(path);
  const QFileInfo target(name);
  bool opened = false;
  if (path == "-") {
    if (StandardOutputClosed()) throw TBadInput("--trace -: standard output is closed");
    auto out = std::make_unique<QFile>();
    opened = out->open(stdout, QIODevice::WriteOnly);
    file_ = std::move(out);
  } else if (target.exists() && !target.isFile() && !target.isDir()) {
    // A device or pipe (/dev/null, a FIFO) has no directory to stage in.
    auto out = std::make_unique<QFile>(name);
    opened = out->open(QIODevice::WriteOnly);
    file_ = std::move(out);
  } else {
    // A directory comes here too; QSaveFile will not open one, and its error text goes into the
    // message below.
    auto out = std::make_unique<QSaveFile>(name);
    opened = out->open(QIODevice::WriteOnly);
    file_ = std::move(out);
  }
  if (!opened) throw TBadInput("--trace " + path + ": cannot write: " + file_->errorString().toStdString());
}

void TTraceOutput::Write(const std::string& line) {
  if (file_->write(line.data(), static_cast<qint64>(line.size())) != static_cast<qint64>(line.size())) Fail();
}

void TTraceOutput::Finish() {
  // QSaveFile::commit does not check its own last flush, so flush first.
  if (!file_->flush()) Fail();
  // Null for standard output and for devices, where the flush was the last step.
  auto* staged = dynamic_cast<QSaveFile*>(file_.get());
  if (staged != nullptr && !staged->commit()) Fail();
}

void TTraceOutput::Fail() const {
  throw TRunFailure("--trace " + path_ + ": write failed: " + file_->errorString().toStdString());
}

}  // namespace korvex::sim

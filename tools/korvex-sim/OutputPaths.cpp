#include "OutputPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "FrameWriter.h"
#include "SimInput.h"

namespace korvex::sim {
namespace {

// The absolute path, with the part of it that exists resolved (links, ".."),
// so that two names of one place compare equal.
QString Resolved(const std::string& path) {
  QString head = QDir::cleanPath(QDir::current().absoluteFilePath(QString::fromStdString(path)));
  QStringList tail;
  while (!QFileInfo::exists(head)) {
    const QFileInfo missing(head);
    tail.prepend(missing.fileName());
    head = missing.path();
  }
  QString resolved = QFileInfo(head).canonicalFilePath();
  for (const QString& part : tail) resolved += (resolved.endsWith('/') ? "" : "/") + part;
  return resolved;
}

// Whether `path` is `place` or lies under it.
bool Within(const QString& path, const QString& place) {
  return path == place || path.startsWith(place.endsWith('/') ? place : place + '/');
}

// Whether `path` is one of the frames written into `dir`.
bool IsFrame(const QString& path, const QString& dir, int64_t ticks) {
  const QFileInfo file(path);
  return file.path() == dir && IsFrameName(file.fileName().toStdString(), ticks);
}

}  // namespace

void CheckOutputsApart(const TRunOptions& options) {
  const bool trace = options.TraceFile && *options.TraceFile != "-";
  const bool pointer = options.PointerFile && *options.PointerFile != "-";
  const QString tracePath = trace ? Resolved(*options.TraceFile) : QString();
  const QString pointerPath = pointer ? Resolved(*options.PointerFile) : QString();
  const std::string traceOption = trace ? "--trace " + *options.TraceFile : "";
  const std::string pointerOption = pointer ? "--pointer " + *options.PointerFile : "";

  // A device (/dev/null) may well be both.
  if (pointer && trace && pointerPath == tracePath && QFileInfo(pointerPath).isFile()) {
    throw TBadInput(traceOption + ": the trace would replace " + pointerOption);
  }
  if (!options.FramesDir) return;
  const QString frames = Resolved(*options.FramesDir);
  const std::string framesOption = "--frames " + *options.FramesDir;
  if (trace && Within(frames, tracePath)) {
    throw TBadInput(traceOption + ": the trace would replace the directory of " + framesOption);
  }
  if (trace && IsFrame(tracePath, frames, options.Ticks)) {
    throw TBadInput(traceOption + ": a frame of " + framesOption + " would replace the trace");
  }
  if (pointer && IsFrame(pointerPath, frames, options.Ticks)) {
    throw TBadInput(pointerOption + ": a frame of " + framesOption + " would replace the script");
  }
}

}  // namespace korvex::sim

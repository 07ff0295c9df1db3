#include "FrameWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cstdio>

#include "platform/qt/QtRegions.h"

namespace korvex::sim {
namespace {

const QColor kWindowColor(platform::kWindowColor.R, platform::kWindowColor.G, platform::kWindowColor.B);
// A quiet grey checker that no figure of the scene is painted in.
const QColor kDesktopLight(200, 200, 200);
const QColor kDesktopDark(176, 176, 176);
constexpr int kCheckerSide = 16;

constexpr std::string_view kFramePrefix = "frame-";
constexpr std::string_view kFrameSuffix = ".png";

}  // namespace

std::string FrameName(int64_t tick) {
  char name[32];
  std::snprintf(name, sizeof name, "frame-%05lld.png", static_cast<long long>(tick));
  return name;
}

bool IsFrameName(std::string_view name, int64_t ticks) {
  if (!name.starts_with(kFramePrefix) || !name.ends_with(kFrameSuffix)) return false;
  const std::optional<int64_t> tick =
      ParseInteger(name.substr(kFramePrefix.size(), name.size() - kFramePrefix.size() - kFrameSuffix.size()));
  return tick && *tick >= 0 && *tick <= ticks && FrameName(*tick) == name;
}

TFrameWriter::TFrameWriter(const std::string& dir, int64_t ticks, TScreenSize overlay)
    : dir_(dir), overlay_(overlay.W, overlay.H, QImage::Format_RGB32) {
  if (overlay_.isNull()) throw TBadInput("--frames: out of memory for the overlay");
  const QString path = QString::fromStdString(dir);
  if (QFileInfo(path).exists() && !QFileInfo(path).isDir()) throw TBadInput("--frames " + dir + ": not a directory");
  if (!QDir().mkpath(path)) throw TBadInput("--frames " + dir + ": cannot make the directory");
  // A frame replaces a file of its name, but nothing else.
  const QFileInfoList olds = QDir(path).entryInfoList({"frame-*.png"}, QDir::AllEntries | QDir::System | QDir::Hidden);
  for (const QFileInfo& old : olds) {
    if (IsFrameName(old.fileName().toStdString(), ticks) && !old.isFile()) {
      throw TBadInput("--frames " + dir + ": " + old.fileName().toStdString() + " is in the way and not a file");
    }
  }
  // Permission bits do not tell (root ignores them): try a file.
  QTemporaryFile probe(path + "/.korvex-sim-XXXXXX");
  if (!probe.open()) throw TBadInput("--frames " + dir + ": cannot write there: " + probe.errorString().toStdString());
}

void TFrameWriter::WriteFrame(int64_t tick, const platform::TFrame* painted, platform::TRegion windowShape,
                              TScreenSize screen) {
  overlay_.fill(kWindowColor);
  if (painted != nullptr) {
    QPainter painter(&overlay_);
    platform::TQtCanvas canvas(painter, &figures_);
    platform::PaintFrame(*painted, canvas);
  }
  if (desktop_.width() != screen.W || desktop_.height() != screen.H) PaintDesktop(screen);

  QImage frame = desktop_;
  {
    QPainter painter(&frame);
    // The window covers (0, 0) at its creation size and shows only its shape.
    painter.setClipRegion(platform::regions::ToQRegion(windowShape) & overlay_.rect());
    painter.drawImage(0, 0, overlay_);
  }
  const std::string path = dir_ + "/" + FrameName(tick);
  // The file is replaced only when whole. A failed write (a full disk) may
  // show only when the buffer is flushed, which neither QImage::save nor
  // QSaveFile::commit checks.
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly) || !frame.save(&file, "PNG") || !file.flush() || !file.commit()) {
    throw TRunFailure("--frames " + dir_ + ": cannot write " + path + ": " + file.errorString().toStdString());
  }
}

void TFrameWriter::PaintDesktop(TScreenSize screen) {
  desktop_ = QImage(screen.W, screen.H, QImage::Format_RGB32);
  if (desktop_.isNull()) throw TRunFailure("--frames: out of memory for a frame");
  desktop_.fill(kDesktopLight);
  QPainter painter(&desktop_);
  for (int y = 0; y < screen.H; y += kCheckerSide) {
    for (int x = (y / kCheckerSide % 2) * kCheckerSide; x < screen.W; x += 2 * kCheckerSide) {
      painter.fillRect(x, y, kCheckerSide, kCheckerSide, kDesktopDark);
    }
  }
}

}  // namespace korvex::sim

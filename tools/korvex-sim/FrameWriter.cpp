#include "FrameWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>

#include "platform/qt/QtRegions.h"

namespace korvex::sim {
namespace {

// The overlay form's colour: what the shape shows where no figure is painted.
const QColor kFormColour(128, 0, 0);
// A quiet grey checker that no figure of the scene is painted in.
const QColor kDesktopLight(200, 200, 200);
const QColor kDesktopDark(176, 176, 176);
constexpr int kCheckerSide = 16;

}  // namespace

TFrameWriter::TFrameWriter(const std::string& dir, TScreenSize overlay)
    : dir_(dir), overlay_(overlay.W, overlay.H, QImage::Format_RGB32) {
  if (overlay_.isNull()) throw TBadInput("--frames: out of memory for the overlay");
  const QString path = QString::fromStdString(dir);
  if (QFileInfo(path).exists() && !QFileInfo(path).isDir()) throw TBadInput("--frames " + dir + ": not a directory");
  if (!QDir().mkpath(path)) throw TBadInput("--frames " + dir + ": cannot make the directory");
  // Permission bits do not tell (root ignores them): try a file.
  QTemporaryFile probe(path + "/.korvex-sim-XXXXXX");
  if (!probe.open()) throw TBadInput("--frames " + dir + ": cannot write there: " + probe.errorString().toStdString());
}

platform::TCanvas& TFrameWriter::StartOverlay() {
  overlay_.fill(kFormColour);
  painter_.emplace(&overlay_);
  canvas_.emplace(*painter_);
  return *canvas_;
}

void TFrameWriter::WriteFrame(int64_t tick, platform::HRGN windowShape, TScreenSize screen) {
  canvas_.reset();
  painter_.reset();
  if (desktop_.width() != screen.W || desktop_.height() != screen.H) PaintDesktop(screen);

  QImage frame = desktop_;
  {
    QPainter painter(&frame);
    // The window covers (0, 0) at its creation size and shows only its shape.
    painter.setClipRegion(platform::regions::ToQRegion(windowShape) & overlay_.rect());
    painter.drawImage(0, 0, overlay_);
  }
  char name[32];
  std::snprintf(name, sizeof name, "/frame-%05lld.png", static_cast<long long>(tick));
  const std::string path = dir_ + name;
  if (!frame.save(QString::fromStdString(path), "PNG")) {
    throw TRunFailure("--frames " + dir_ + ": cannot write " + path);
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

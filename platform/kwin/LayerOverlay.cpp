#include "platform/kwin/LayerOverlay.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <cmath>

#include "platform/FrameLook.h"
#include "platform/FrameScale.h"
#include "platform/kwin/ClearCursor.h"
#include "platform/kwin/OverlayLayer.h"
#include "platform/qt/QtRegions.h"
#include "platform/x11/ScreenPainter.h"

namespace platform::kwin {
namespace {

const QRegion kSeed(regions::ToQRect(kSeedSquare));

// The output's pixels that the rectangle of logical pixels touches.
QRect OutputPixels(const QRect& rect, qreal scale) {
  return QRect(
      QPoint(static_cast<int>(std::floor(rect.left() * scale)), static_cast<int>(std::floor(rect.top() * scale))),
      QPoint(static_cast<int>(std::ceil((rect.right() + 1) * scale)) - 1,
             static_cast<int>(std::ceil((rect.bottom() + 1) * scale)) - 1));
}

}  // namespace

TLayerOverlay::TLayerOverlay(const QColor& background) : background_(background) {
  LayOverOutput(*this, QStringLiteral("korvex"));
  setCursor(Qt::CrossCursor);
  // Shown with no input region, the surface would take every click.
  setMask(kSeed);
  shape_ = kSeed;
  resize(QGuiApplication::primaryScreen()->size());
}

void TLayerOverlay::Show(const TFrame& frame, const QRegion& shape, const std::optional<QRect>& cover) {
  const QRegion input = cover ? shape + *cover : shape;
  if (input != mask()) setMask(input);
  if (cover.has_value() != covering_) {
    covering_ = cover.has_value();
    setCursor(covering_ ? ClearCursor() : QCursor(Qt::CrossCursor));
  }
  QRegion damage;
  if (paintedOnce_) {
    for (const TRect& box : FrameDamage(painted_, frame, width(), height())) damage += regions::ToQRect(box);
  } else {
    damage = shape;
  }
  painted_ = frame;
  shape_ = shape;
  paintedOnce_ = true;
  if (damage.isEmpty()) return;
  // A scaled figure's rounded edges may reach a pixel past its logical box.
  if (devicePixelRatio() != 1) {
    QRegion grown;
    for (const QRect& rect : damage) grown += rect.adjusted(-1, -1, 1, 1);
    damage = grown;
  }
  update(damage);
}

void TLayerOverlay::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  // The scale is read at each paint: KWin may tell it after the first.
  const qreal scale = devicePixelRatio();
  const TFrame* frame = &painted_;
  const QRegion* shape = &shape_;
  if (scale != 1 && paintedOnce_) {
    scaled_ = painted_;
    ScaleFigures(scaled_, scale);
    bool essentialsJoined = true;
    scaledShape_ = regions::FrameRegion(scaled_, essentialsJoined);
    frame = &scaled_;
    shape = &scaledShape_;
  }
  const QRect screen = OutputPixels(QRect(0, 0, width(), height()), scale);
  for (const QRect& rect : event->region()) {
    const QRect pixels = OutputPixels(rect, scale);
    QImage image(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    if (paintedOnce_) {
      x11::PaintScreenRect(image, pixels, screen, background_, *frame, figures_, shape);
    } else {
      image.fill(Qt::transparent);
    }
    // Laid on the output's own pixels, one to one.
    image.setDevicePixelRatio(scale);
    painter.drawImage(QPointF(pixels.topLeft()) / scale, image);
  }
}

}  // namespace platform::kwin

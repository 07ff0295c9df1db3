/*
 * Shows the figures on a clear, screen-wide layer-shell window and decides through its mask which
 * clicks the window takes. Show applies the mask and cursor directly, stores the frame and its
 * shape, and asks Qt to repaint only what differs from the frame before. Painting happens later in
 * paintEvent, which draws from that stored state, so the state must be complete before the event
 * arrives.
 */
#include "platform/kwin/LayerOverlay.h"

#include <LayerShellQt/Window>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include "platform/FrameLook.h"
#include "platform/qt/QtRegions.h"
#include "platform/x11/ScreenPainter.h"

namespace platform::kwin {
namespace {

const QRegion kSeed(regions::ToQRect(kSeedSquare));

// KWin shows an arrow for a surface that sets no cursor: a cursor of clear
// pixels hides it.
QCursor ClearCursor() {
  QPixmap clear(16, 16);
  clear.fill(Qt::transparent);
  return QCursor(clear);
}

}  // namespace

TLayerOverlay::TLayerOverlay(const QColor& background) : background_(background) {
  // The alpha channel has to be asked for before the native window exists, or the clear parts
  // could come out opaque.
  QSurfaceFormat format = this->format();
  format.setAlphaBufferSize(8);
  setFormat(format);
  LayerShellQt::Window* layer = LayerShellQt::Window::get(this);
  layer->setLayer(LayerShellQt::Window::LayerOverlay);
  // Anchored to all four edges, the surface is stretched over the whole screen.
  layer->setAnchors(LayerShellQt::Window::Anchors(LayerShellQt::Window::AnchorTop | LayerShellQt::Window::AnchorBottom |
                                                  LayerShellQt::Window::AnchorLeft |
                                                  LayerShellQt::Window::AnchorRight));
  layer->setKeyboardInteractivity(LayerShellQt::Window::KeyboardInteractivityNone);
  // Laid over the panels, which keep their room.
  layer->setExclusiveZone(-1);
  layer->setScope(QStringLiteral("korvex"));
  setTitle(QStringLiteral("Korvex"));
  setCursor(Qt::CrossCursor);
  // Shown with no input region, the surface would take every click.
  setMask(kSeed);
  shape_ = kSeed;
  resize(QGuiApplication::primaryScreen()->size());
}

void TLayerOverlay::Show(const TFrame& frame, const QRegion& shape, const std::optional<QRect>& cover) {
  // The cover takes input but adds nothing to what is painted: damage comes from the frames and
  // the shape alone.
  const QRegion input = cover ? shape + *cover : shape;
  if (input != mask()) setMask(input);
  if (cover.has_value() != covering_) {
    covering_ = cover.has_value();
    setCursor(covering_ ? ClearCursor() : QCursor(Qt::CrossCursor));
  }
  // The first frame has no predecessor to compare with, so its whole shape is painted.
  QRegion damage;
  if (paintedOnce_) {
    for (const TRect& box : FrameDamage(painted_, frame, width(), height())) damage += regions::ToQRect(box);
  } else {
    damage = shape;
  }
  painted_ = frame;
  shape_ = shape;
  paintedOnce_ = true;
  if (!damage.isEmpty()) update(damage);
}

void TLayerOverlay::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Source mode replaces pixels together with their alpha. With blending, a clear pixel would
  // leave the old figure standing.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  const QRect screen(0, 0, width(), height());
  for (const QRect& rect : event->region()) {
    // Each rectangle gets an image of its own size: one of 20 by 10 at (100, 50) is painted in a
    // 20 by 10 image and drawn at (100, 50).
    QImage image(rect.size(), QImage::Format_ARGB32_Premultiplied);
    if (paintedOnce_) {
      x11::PaintScreenRect(image, rect, screen, background_, painted_, figures_, &shape_);
    } else {
      image.fill(Qt::transparent);
    }
    painter.drawImage(rect.topLeft(), image);
  }
}

}  // namespace platform::kwin

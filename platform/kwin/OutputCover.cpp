#include "platform/kwin/OutputCover.h"

#include <LayerShellQt/Window>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>

#include "platform/kwin/ClearCursor.h"

namespace platform::kwin {

TOutputCover::TOutputCover(QScreen* output) {
  QSurfaceFormat format = this->format();
  format.setAlphaBufferSize(8);
  setFormat(format);
  setScreen(output);
  LayerShellQt::Window* layer = LayerShellQt::Window::get(this);
  layer->setLayer(LayerShellQt::Window::LayerOverlay);
  layer->setAnchors(LayerShellQt::Window::Anchors(LayerShellQt::Window::AnchorTop | LayerShellQt::Window::AnchorBottom |
                                                  LayerShellQt::Window::AnchorLeft |
                                                  LayerShellQt::Window::AnchorRight));
  layer->setKeyboardInteractivity(LayerShellQt::Window::KeyboardInteractivityNone);
  layer->setExclusiveZone(-1);
  layer->setScope(QStringLiteral("korvex-cover"));
  setTitle(QStringLiteral("Korvex"));
  setCursor(ClearCursor());
  resize(output->size());
}

void TOutputCover::Cover(const std::optional<QRect>& box) {
  if (!box || box->isEmpty()) {
    if (isVisible()) hide();
    return;
  }
  // The input region is set before the surface shows: without one it would
  // take every click on the output.
  if (mask() != QRegion(*box)) setMask(*box);
  if (!isVisible()) show();
}

void TOutputCover::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  for (const QRect& rect : event->region()) painter.fillRect(rect, Qt::transparent);
}

}  // namespace platform::kwin

#include "platform/kwin/OutputCover.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>

#include "platform/kwin/ClearCursor.h"
#include "platform/kwin/OverlayLayer.h"

namespace platform::kwin {

TOutputCover::TOutputCover(QScreen* output) {
  setScreen(output);
  LayOverOutput(*this, QStringLiteral("korvex-cover"));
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

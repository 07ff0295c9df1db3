// The part of the overlay a tick repaints and sends to the X server.
#pragma once

#include <QRegion>

// The shape rounded out to whole tiles: it covers every visible pixel with a
// few rectangles, however ragged the outlines, and grows with the figures,
// not with the screen.
namespace platform::x11 {

QRegion PaintArea(const QRegion& shape);

}  // namespace platform::x11

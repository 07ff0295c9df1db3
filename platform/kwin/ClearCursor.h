// KWin shows an arrow for a surface that sets no cursor, and for one that
// sets a blank cursor: a cursor of clear pixels hides it.
#pragma once

#include <QCursor>
#include <QPixmap>

namespace platform::kwin {

inline QCursor ClearCursor() {
  QPixmap clear(16, 16);
  clear.fill(Qt::transparent);
  return QCursor(clear);
}

}  // namespace platform::kwin

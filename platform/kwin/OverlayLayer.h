// A window laid over a whole output on KWin's overlay layer, above the
// panels, which keep their room; clear where it paints nothing, never given
// the keyboard.
#pragma once

#include <QString>
#include <QWindow>

namespace platform::kwin {

// Before the window first shows.
void LayOverOutput(QWindow& window, const QString& scope);

}  // namespace platform::kwin

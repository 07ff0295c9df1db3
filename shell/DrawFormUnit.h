// The overlay: a borderless window over the whole screen, always on top and
// never focused, whose visible and clickable part is the scene's frame
// shape. It has no image of its own behind it: ScreenPainter paints it
// through xcb. Its timer runs one frame tick every 50 ms, and ends the program
// when Esc has been held long enough.
#pragma once

#include <QTimer>
#include <QWindow>
#include <memory>

#include "platform/live/KeepOnTop.h"
#include "platform/RecordedFrame.h"
#include "platform/live/LiveWindow.h"
#include "shell/EscapeHold.h"
#include "shell/ScreenPainter.h"

class TDrawForm final : public QWindow {
 public:
  TDrawForm();

 private:
  void FormCreate();
  void Timer1Timer();
  // The part of the window a repaint covers: the shape rounded out to tiles.
  const QRegion& ShapePaintArea();

  QTimer Timer1;
  platform::TWindow Window{*this};
  // The tick's paint pass, recorded while the tick runs and drawn onto the
  // window right after; kept so that its storage serves every tick.
  platform::TRecordedFrame Frame;
  // The shape the paint area was last made for, and that area.
  QRegion AreaShape;
  QRegion Area;
  std::unique_ptr<TScreenPainter> ScreenPainter;
  std::unique_ptr<platform::live::TKeepOnTop> KeepOnTop;
  TEscapeHold EscapeHold;
};

extern TDrawForm* DrawForm;

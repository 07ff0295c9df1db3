// The overlay: a borderless window over the whole screen, always on top and
// never focused, whose visible and clickable part is the scene's frame
// shape. Its timer runs one frame tick every 50 ms, and ends the program
// when Esc has been held long enough.
#pragma once

#include <QTimer>
#include <QWidget>
#include <memory>

#include "platform/live/KeepOnTop.h"
#include "platform/RecordedFrame.h"
#include "platform/live/LiveWindow.h"
#include "shell/EscapeHold.h"
#include "shell/ScreenPainter.h"

class TDrawForm final : public QWidget {
 public:
  TDrawForm();

 private:
  void FormCreate();
  void Timer1Timer();
  void paintEvent(QPaintEvent* event) override;
  // Drops the exposes the frame shown now has already put.
  bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
  // The part of the window a repaint covers: the shape rounded out to tiles.
  const QRegion& ShapePaintArea();
  // Painted on the X window by ScreenPainter, never through Qt's engine.
  QPaintEngine* paintEngine() const override { return nullptr; }

  QTimer Timer1;
  platform::TWindow Window{*this};
  // The tick's paint pass, recorded while the tick runs and drawn onto the
  // window right after; kept to repaint what an expose asks for.
  platform::TRecordedFrame Frame;
  // The shape the paint area was last made for, and that area.
  QRegion AreaShape;
  QRegion Area;
  std::unique_ptr<TScreenPainter> ScreenPainter;
  std::unique_ptr<platform::live::TKeepOnTop> KeepOnTop;
  TEscapeHold EscapeHold;
};

extern TDrawForm* DrawForm;

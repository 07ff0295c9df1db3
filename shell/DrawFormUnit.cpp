#include "shell/DrawFormUnit.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QCursor>
#include <QVariant>

#include "platform/EscapeKey.h"
#include "platform/live/ClicksOnly.h"
#include "platform/live/LivePointer.h"
#include "platform/live/LiveScreen.h"
#include "platform/live/XDisplay.h"
#include "scene/DrawingUnit.h"
#include "scene/ShapeDefinitionsUnit.h"
#include "shell/PaintArea.h"

TDrawForm* DrawForm = nullptr;

namespace {

constexpr int kTickMs = 50;
// Shows wherever no figure is painted inside the shape.
const QColor kFormColor(platform::clMaroon.R, platform::clMaroon.G, platform::clMaroon.B);

// The overlay bypasses the window manager: it is never given the focus,
// never framed or listed, and KeepOnTop keeps it above the other windows.
constexpr Qt::WindowFlags kOverlayFlags = Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                          Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint;

}  // namespace

TDrawForm::TDrawForm() {
  setFlags(kOverlayFlags);
  // Shown, it takes no focus from the window that has it.
  setProperty("_q_showWithoutActivating", true);
  setCursor(Qt::CrossCursor);
  connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  FormCreate();
}

void TDrawForm::FormCreate() {
  ShapeDefinitionsUnit::DefineShapes();
  const platform::TPoint origin = platform::live::ScreenOrigin();
  setGeometry(origin.X, origin.Y, platform::ScreenWidth(), platform::ScreenHeight());
  // The native window must exist before it takes its first shape. Taking
  // clicks only waits for answers on Qt's connection, so the server has made
  // the window by the time korvex's own connection names it.
  create();
  platform::live::TakeClicksOnly(static_cast<xcb_window_t>(winId()));
  ScreenPainter = std::make_unique<TScreenPainter>(*this, kFormColor);
  KeepOnTop = std::make_unique<platform::live::TKeepOnTop>(*this);
  DrawingUnit::PrepareOverlay(&Window);
  platform::live::CommitPointer();
  // Qt maps the window once it is shown: its seed shape must be in place by
  // then, or it would show over the whole screen.
  platform::live::Sync(platform::live::Connection());
  Timer1.start(kTickMs);
}

void TDrawForm::Timer1Timer() {
  // The tick's two questions to the server go out together: reading Esc
  // waits for both answers at once.
  platform::live::AskPointer();
  // The same way out as a signal: the program entry frees the pointer.
  if (EscapeHold.Update(platform::EscapeDown(), TEscapeHold::Clock::now())) return QCoreApplication::quit();
  Frame.Clear();
  DrawingUnit::FrameTick(&Window, Frame);
  platform::live::CommitPointer();
  // The frame goes straight onto the window: Qt has no image of it to update.
  ScreenPainter->Paint(ShapePaintArea(), Frame);
  // The shape, the pointer's changes and the puts reach the server in one
  // write, and it wakes once for all of them.
  platform::live::Flush();
}

const QRegion& TDrawForm::ShapePaintArea() {
  // Most ticks keep the shape, and a region kept compares equal at once.
  if (AreaShape != Window.Shape) {
    AreaShape = Window.Shape;
    Area = PaintArea(AreaShape);
  }
  return Area;
}

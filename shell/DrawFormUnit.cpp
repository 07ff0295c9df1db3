#include "shell/DrawFormUnit.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QPaintEvent>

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

TDrawForm::TDrawForm() : QWidget(nullptr, kOverlayFlags) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_X11DoNotAcceptFocus);
  // Every tick paints all of its area itself; the server and Qt paint no
  // background of their own.
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // No screen-sized image behind the window: the frame goes straight onto it.
  setAttribute(Qt::WA_PaintOnScreen);
  setCursor(Qt::CrossCursor);
  connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  FormCreate();
}

void TDrawForm::FormCreate() {
  ShapeDefinitionsUnit::DefineShapes();
  const platform::TPoint origin = platform::live::ScreenOrigin();
  setGeometry(origin.X, origin.Y, platform::ScreenWidth(), platform::ScreenHeight());
  // The native window must exist before it takes its first shape.
  winId();
  platform::live::TakeClicksOnly(static_cast<xcb_window_t>(winId()));
  ScreenPainter = std::make_unique<TScreenPainter>(*this);
  KeepOnTop = std::make_unique<platform::live::TKeepOnTop>(*this);
  DrawingUnit::PrepareOverlay(&Window);
  platform::live::CommitPointer();
  platform::live::Flush();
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
  ScreenPainter->Paint(ShapePaintArea(), kFormColor, Frame);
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

void TDrawForm::paintEvent(QPaintEvent* event) {
  // Exposes only: the ticks paint the window themselves. Nothing outside the
  // shape shows, so an expose of the whole window costs no more than a tick.
  ScreenPainter->Expose(event->region().intersected(ShapePaintArea()), kFormColor, Frame);
}

bool TDrawForm::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
  // Each tick's new shape makes the server expose the parts it adds, and
  // the tick's puts, sent right after the shape, have already covered them.
  if (eventType == "xcb_generic_event_t" && ScreenPainter) {
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) == XCB_EXPOSE && ScreenPainter->PutSince(event->full_sequence)) return true;
  }
  return QWidget::nativeEvent(eventType, message, result);
}

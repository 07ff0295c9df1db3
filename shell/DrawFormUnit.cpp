#include "shell/DrawFormUnit.h"

#include <QCoreApplication>
#include <QCursor>
#include <QPainter>
#include <QVariant>

#include "platform/EscapeKey.h"
#include "platform/live/LivePointer.h"
#include "platform/live/LiveScreen.h"
#include "platform/qt/QtCanvas.h"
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
  // The native window must exist before it takes its first shape.
  create();
  ScreenPainter = std::make_unique<TScreenPainter>(*this);
  KeepOnTop = std::make_unique<platform::live::TKeepOnTop>(*this);
  ExposeWatch = std::make_unique<platform::live::TExposeWatch>(static_cast<unsigned>(winId()),
                                                               [this](const QRegion& exposed) { Exposed(exposed); });
  QCoreApplication::instance()->installNativeEventFilter(ExposeWatch.get());
  DrawingUnit::PrepareOverlay(&Window);
  platform::live::CommitPointer();
  Timer1.start(kTickMs);
}

void TDrawForm::Timer1Timer() {
  // The same way out as a signal: the program entry frees the pointer.
  if (EscapeHold.Update(platform::EscapeDown(), TEscapeHold::Clock::now())) return QCoreApplication::quit();
  {
    QPainter painter(&Frame);
    platform::TQtCanvas canvas(painter);
    DrawingUnit::FrameTick(&Window, canvas);
  }
  platform::live::CommitPointer();
  // The frame goes straight onto the window: Qt has no image of it to update.
  ScreenPainter->Paint(ShapePaintArea(), kFormColor, Frame);
}

const QRegion& TDrawForm::ShapePaintArea() {
  // Most ticks keep the shape, and a region kept compares equal at once.
  if (AreaShape != Window.Shape) {
    AreaShape = Window.Shape;
    Area = PaintArea(AreaShape);
  }
  return Area;
}

void TDrawForm::Exposed(const QRegion& exposed) {
  // Exposes only: the ticks paint the window themselves. Nothing outside the
  // shape shows, so an expose of the whole window costs no more than a tick.
  ScreenPainter->Expose(exposed.intersected(ShapePaintArea()), kFormColor, Frame);
}

#include "platform/x11/ShellPointerLink.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstdio>

#include "platform/x11/ShellExtension.h"

namespace platform::x11 {
namespace {

// The extension's answer when another program holds the pointer.
const QString kBusy = QStringLiteral("org.gnome.Shell.Extensions.Korvex.Error.Busy");

QDBusMessage Call(const QString& method) {
  return QDBusMessage::createMethodCall(QString::fromLatin1(kShellService), QString::fromLatin1(kExtensionPath),
                                        QString::fromLatin1(kExtensionInterface), method);
}

// The errors of a call that reached no extension: its object is gone
// (disabled), or so is the shell.
bool NobodyAnswered(QDBusError::ErrorType type) {
  switch (type) {
    case QDBusError::UnknownObject:
    case QDBusError::UnknownInterface:
    case QDBusError::UnknownMethod:
    case QDBusError::ServiceUnknown:
    case QDBusError::NoReply:
    case QDBusError::Disconnected:
      return true;
    default:
      return false;
  }
}

bool ReadRect(const QDBusArgument& argument, TRect& rect) {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  argument.beginStructure();
  argument >> x >> y >> width >> height;
  argument.endStructure();
  rect = {x, y, x + width, y + height};
  return width > 0 && height > 0;
}

}  // namespace

std::unique_ptr<TShellPointerLink> TShellPointerLink::Open(std::string& problem) {
  std::unique_ptr<TShellPointerLink> link(new TShellPointerLink());
  // Listening first, a move made while the answer is on its way is heard.
  if (!link->Listen(QStringLiteral("Moved"), SLOT(OnMoved(int, int)))) {
    problem =
        "cannot listen to the GNOME Shell extension's pointer moves: " + link->bus_.lastError().message().toStdString();
    return nullptr;
  }
  const QDBusMessage reply = link->bus_.call(Call(QStringLiteral("GetPosition")));
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2) {
    problem = "the GNOME Shell extension " + std::string(kExtensionUuid) +
              " did not say where the pointer is: " + reply.errorMessage().toStdString();
    return nullptr;
  }
  if (!link->ReadLayout()) {
    problem = "the GNOME Shell extension " + std::string(kExtensionUuid) + " did not say how the screen is laid out";
    return nullptr;
  }
  link->OnMoved(reply.arguments()[0].toInt(), reply.arguments()[1].toInt());
  // Held from the start, korvex shows in the top bar, where a person can stop it.
  if (!link->Listen(QStringLiteral("Stop"), SLOT(OnStop()))) {
    problem = "cannot listen to the GNOME Shell extension: " + link->bus_.lastError().message().toStdString();
    return nullptr;
  }
  const QDBusMessage claimed = link->bus_.call(Call(QStringLiteral("Claim")));
  if (claimed.type() != QDBusMessage::ReplyMessage) {
    problem = claimed.errorName() == kBusy
                  ? "another program holds the pointer through the GNOME Shell extension " +
                        std::string(kExtensionUuid) + "; the top bar names it"
                  : "the GNOME Shell extension " + std::string(kExtensionUuid) +
                        " did not let korvex hold the pointer: " + claimed.errorMessage().toStdString();
    return nullptr;
  }
  return link;
}

TShellPointerLink::TShellPointerLink() : bus_(QDBusConnection::sessionBus()) {}

bool TShellPointerLink::ReadLayout() {
  const QDBusMessage reply = bus_.call(Call(QStringLiteral("GetLayout")));
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2) return false;
  stagePerLogical_ = reply.arguments()[0].toInt();
  if (stagePerLogical_ <= 0) return false;
  const QDBusArgument list = reply.arguments()[1].value<QDBusArgument>();
  TMonitors stage;
  list.beginArray();
  while (!list.atEnd()) {
    TRect rect{};
    if (!ReadRect(list, rect)) return false;
    stage.Add(rect);
  }
  list.endArray();
  if (stage.All().empty()) return false;
  // Xwayland has the primary monitor at a whole multiple of the stage's
  // pixels, or at the stage's own.
  const QRect root = QGuiApplication::primaryScreen()->geometry();
  const TRect& primary = stage.All().front();
  const int stageWidth = primary.Right - primary.Left;
  rootPerStage_ = std::max(1, (root.width() + stageWidth / 2) / stageWidth);
  stageOrigin_ = {primary.Left, primary.Top};
  rootOrigin_ = {root.left(), root.top()};
  stageBounds_ = stage.Bounds();
  for (const TRect& m : stage.All()) {
    const TPoint topLeft = FromStage({m.Left, m.Top});
    const TPoint bottomRight = FromStage({m.Right, m.Bottom});
    monitors_.Add({topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y});
  }
  return true;
}

TPoint TShellPointerLink::FromStage(TPoint stage) const {
  return {rootOrigin_.X + (stage.X - stageOrigin_.X) * rootPerStage_,
          rootOrigin_.Y + (stage.Y - stageOrigin_.Y) * rootPerStage_};
}

TPoint TShellPointerLink::ToStage(TPoint point, bool ceiling) const {
  const int32_t k = rootPerStage_;
  const auto along = [k, ceiling](int32_t n) { return ceiling ? -FloorDivide(-n, k) : FloorDivide(n, k); };
  return {stageOrigin_.X + along(point.X - rootOrigin_.X), stageOrigin_.Y + along(point.Y - rootOrigin_.Y)};
}

bool TShellPointerLink::Listen(const QString& signal, const char* slot) {
  return bus_.connect(QString::fromLatin1(kShellService), QString::fromLatin1(kExtensionPath),
                      QString::fromLatin1(kExtensionInterface), signal, this, slot);
}

void TShellPointerLink::Send(const QString& method, const QList<QVariant>& arguments) {
  QDBusMessage call = Call(method);
  call.setArguments(arguments);
  // The answer is read only if it is an error; nothing waits for it.
  bus_.callWithCallback(call, this, nullptr, SLOT(OnRefused(QDBusError)));
}

void TShellPointerLink::Hide() { Send(QStringLiteral("Hide")); }

void TShellPointerLink::Confine(const TRect& box) {
  const TPoint topLeft = ToStage({box.Left, box.Top});
  const TPoint bottomRight = ToStage({box.Right, box.Bottom}, true);
  Send(QStringLiteral("Confine"), {topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y});
}

// The pointer is where the shell last said: it may stop a move short, and
// then says nothing of it.
void TShellPointerLink::MoveTo(TPoint point) {
  const TPoint stage = ToStage(point);
  Send(QStringLiteral("MoveTo"), {stage.X, stage.Y});
}

void TShellPointerLink::Release() { Send(QStringLiteral("Release")); }

void TShellPointerLink::Show() { Send(QStringLiteral("Show")); }

// Each call has already gone to the bus's own thread.
void TShellPointerLink::Finish() {}

// The extension reports every move of the pointer: there is nothing to ask.
void TShellPointerLink::AskPosition() {}

bool TShellPointerLink::Position(TPoint& point) {
  point = position_;
  return true;
}

void TShellPointerLink::OnMoved(int x, int y) { position_ = FromStage(ClampInto({x, y}, stageBounds_)); }

void TShellPointerLink::OnStop() {
  // The extension has already freed and shown the pointer; the calls still
  // on their way are refused, and that is no fault.
  lost_ = true;
  QCoreApplication::exit(0);
}

void TShellPointerLink::OnRefused(const QDBusError& error) {
  // The calls of one commit fail together: say it once.
  if (lost_) return;
  lost_ = true;
  const QString extension = QStringLiteral("the GNOME Shell extension ") + kExtensionUuid;
  if (error.name() == kBusy) {
    std::fprintf(stderr, "korvex: another program holds the pointer through %s\n", qPrintable(extension));
  } else if (NobodyAnswered(error.type())) {
    std::fprintf(stderr, "korvex: %s no longer answers (%s), so korvex cannot hold the pointer\n",
                 qPrintable(extension), qPrintable(error.name()));
  } else {
    std::fprintf(stderr, "korvex: %s refused a call: %s: %s\n", qPrintable(extension), qPrintable(error.name()),
                 qPrintable(error.message()));
  }
  QCoreApplication::exit(1);
}

}  // namespace platform::x11

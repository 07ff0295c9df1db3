#include "platform/kwin/KWinPointerLink.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>

#include "platform/kwin/FakeInputEntry.h"

namespace platform::kwin {
namespace {

// KWin reads a new desktop entry within seconds, or at once once it is
// indexed.
constexpr int kEntryWaitMs = 6000;
constexpr int kScriptWaitMs = 5000;
constexpr int kPollMs = 100;
constexpr char kHolderName[] = "example.korvex.PointerHolder";
// A free pointer is read by the tick, every 50 ms: a report within 40 ms of
// a move keeps up with it, with few wake-ups. A held one is pulled back
// into its box at once.
constexpr int kFreeReportMs = 40;
constexpr int kHeldReportMs = 10;

std::unique_ptr<TFakeInput> ReachFakeInput(std::string& problem) {
  if (std::unique_ptr<TFakeInput> fake = TFakeInput::Open()) return fake;
  if (!WriteFakeInputEntry(problem)) {
    problem = "KWin lets korvex move the pointer only through a desktop entry, and " + problem;
    return nullptr;
  }
  const QDeadlineTimer deadline(kEntryWaitMs);
  while (!deadline.hasExpired()) {
    QThread::msleep(kPollMs);
    if (std::unique_ptr<TFakeInput> fake = TFakeInput::Open()) return fake;
  }
  problem =
      "KWin does not let korvex move the pointer: it found no desktop entry for " +
      QCoreApplication::applicationFilePath().toStdString() +
      " that asks for org_kde_kwin_fake_input (korvex wrote one among your applications; log in again if KWin still "
      "does not see it)";
  return nullptr;
}

}  // namespace

std::unique_ptr<TKWinPointerLink> TKWinPointerLink::Open(std::string& problem) {
  std::unique_ptr<TKWinPointerLink> link(new TKWinPointerLink());
  if (!link->bus_.isConnected()) {
    problem = "korvex needs the session bus to reach KWin: " + link->bus_.lastError().message().toStdString();
    return nullptr;
  }
  link->kwin_ = link->bus_.interface()->serviceOwner(QStringLiteral("org.kde.KWin"));
  if (link->kwin_.isEmpty()) {
    problem = "KWin does not answer on the session bus";
    return nullptr;
  }
  // Two korvex would pull the pointer each into its own box: the first one
  // holds this name until it ends.
  const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> holder = link->bus_.interface()->registerService(
      QString::fromLatin1(kHolderName), QDBusConnectionInterface::DontQueueService,
      QDBusConnectionInterface::DontAllowReplacement);
  if (!holder.isValid() || holder.value() != QDBusConnectionInterface::ServiceRegistered) {
    problem = "another korvex holds the pointer in this session";
    return nullptr;
  }
  if (!link->bus_.registerObject(QString::fromLatin1(kReportPath), link.get(),
                                 QDBusConnection::ExportScriptableSlots)) {
    problem = "cannot offer KWin korvex's object on the session bus: " + link->bus_.lastError().message().toStdString();
    return nullptr;
  }
  link->fake_ = ReachFakeInput(problem);
  if (!link->fake_) return nullptr;
  link->script_ = TKWinScript::Load(link->bus_, problem);
  if (!link->script_) return nullptr;
  const QDeadlineTimer deadline(kScriptWaitMs);
  // Wakes the wait for the report now and then to look at the deadline.
  QTimer wake;
  wake.start(kPollMs);
  while (!link->heard_ && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  if (!link->heard_) {
    problem = "korvex's KWin script did not report where the pointer is";
    return nullptr;
  }
  link->script_->Ran();
  return link;
}

TKWinPointerLink::TKWinPointerLink() : bus_(QDBusConnection::sessionBus()) {}

TKWinPointerLink::~TKWinPointerLink() { bus_.unregisterObject(QString::fromLatin1(kReportPath)); }

// The overlay hides the pointer.
void TKWinPointerLink::Hide() {}
void TKWinPointerLink::Show() {}

void TKWinPointerLink::Confine(const TRect& box) { box_ = box; }

void TKWinPointerLink::MoveTo(TPoint point) {
  fake_->MoveTo(point);
  // KWin reports the move a little later; until then the pointer is where
  // it was sent, as a warp on X leaves it at once.
  position_ = point;
}

void TKWinPointerLink::Release() { box_.reset(); }

// Each move has gone out already.
void TKWinPointerLink::Finish() {}

// The script reports every move: there is nothing to ask.
void TKWinPointerLink::AskPosition() {}

bool TKWinPointerLink::Position(TPoint& point) {
  point = position_;
  return true;
}

bool TKWinPointerLink::FromOurScript(const QString& secret) const {
  return calledFromDBus() && message().service() == kwin_ && script_ && script_->Carries(secret);
}

int TKWinPointerLink::Moved(const QString& secret, int x, int y) {
  if (!FromOurScript(secret)) return 0;
  heard_ = true;
  // The pointer is on a monitor; nothing else enters the tick.
  position_ = ClampInto({x, y}, Monitors().Bounds());
  if (!box_ || box_->Right <= box_->Left || box_->Bottom <= box_->Top) return kFreeReportMs;
  const TPoint inside = ClampInto(position_, *box_);
  if (inside != position_) MoveTo(inside);
  return kHeldReportMs;
}

void TKWinPointerLink::Stop(const QString& secret) {
  if (FromOurScript(secret)) QCoreApplication::exit(0);
}

}  // namespace platform::kwin

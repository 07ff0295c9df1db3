// The pointer on KDE Plasma's Wayland session. Korvex's KWin script
// reports every move of the pointer to this object on the session bus, and
// KWin's fake input moves it. KWin holds the pointer for no program, so a
// box holds it softly: each move out of the box is answered by a move back
// in. Hiding is the overlay's, whose clear cursor covers the box.
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "platform/kwin/FakeInput.h"
#include "platform/kwin/KWinScript.h"
#include "platform/x11/PointerLink.h"

namespace platform::kwin {

class TKWinPointerLink final : public QObject, public x11::TPointerLink, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "example.korvex.Pointer")

 public:
  // Reaches KWin's fake input (asking for it through a desktop entry of
  // korvex's own when KWin does not offer it yet), loads the script and
  // waits for its first report; on failure says why in problem and returns
  // null.
  static std::unique_ptr<TKWinPointerLink> Open(std::string& problem);
  ~TKWinPointerLink() override;

  void Hide() override;
  void Confine(const TRect& box) override;
  void MoveTo(TPoint point) override;
  void Release() override;
  void Show() override;
  void Finish() override;
  void AskPosition() override;
  bool Position(TPoint& point) override;

 public Q_SLOTS:
  // The script's reports; calls from anyone but KWin, or without our
  // script's secret, are ignored. Moved answers how many milliseconds the
  // script waits before its next report (0 when ignored).
  Q_SCRIPTABLE int Moved(const QString& secret, int x, int y);
  Q_SCRIPTABLE void Stop(const QString& secret);

 private:
  TKWinPointerLink();
  bool FromOurScript(const QString& secret) const;

  QDBusConnection bus_;
  // KWin's unique name on the bus.
  QString kwin_;
  std::unique_ptr<TFakeInput> fake_;
  std::unique_ptr<TKWinScript> script_;
  TPoint position_;
  bool heard_ = false;
  std::optional<TRect> box_;
};

}  // namespace platform::kwin

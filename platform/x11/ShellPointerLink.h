// The pointer on a GNOME Wayland session, taken through korvex's GNOME Shell
// extension on the session bus. Nothing here waits on the shell during a
// tick: calls go out without waiting for their answers, and the position is
// the one the extension last reported. The shell's stage has its own
// pixels: with Xwayland's native scaling the X screen has more of them, and
// in the physical layout a logical pixel takes several. The link speaks
// stage pixels to the shell, and to korvex the primary monitor's root
// pixels carried evenly across the whole stage, which need not be the root
// window's on a monitor of another scale. An error answer means the extension
// no longer holds the pointer for us (it was disabled, or another program
// holds it): korvex then ends with status 1. A person who stops korvex from
// the top bar ends it with status 0.
#pragma once

#include <QDBusConnection>
#include <QDBusError>
#include <QObject>
#include <memory>
#include <string>

#include "platform/x11/PointerLink.h"

namespace platform::x11 {

class TShellPointerLink final : public QObject, public TPointerLink {
  Q_OBJECT

 public:
  // Asks the extension where the pointer is, listens for its moves and
  // holds the pointer until korvex ends; on failure says why in problem and
  // returns null.
  static std::unique_ptr<TShellPointerLink> Open(std::string& problem);

  void Hide() override;
  void Confine(const TRect& box) override;
  void MoveTo(TPoint point) override;
  void Release() override;
  void Show() override;
  void Finish() override;
  void AskPosition() override;
  bool Position(TPoint& point) override;
  int32_t DesktopScale() const override { return rootPerStage_ * stagePerLogical_; }
  TMonitors Monitors() const override { return monitors_; }

 private Q_SLOTS:
  void OnMoved(int x, int y);
  void OnStop();
  void OnRefused(const QDBusError& error);

 private:
  TShellPointerLink();
  // Hands the extension's signal to the slot; false when the bus refuses.
  bool Listen(const QString& signal, const char* slot);
  void Send(const QString& method, const QList<QVariant>& arguments = {});

  // Reads the shell's scale and monitors; false when the extension does not say.
  bool ReadLayout();
  TPoint FromStage(TPoint stage) const;
  // The stage pixel that holds the point, or, with ceiling, the first that
  // lies wholly past it, for a box's right and bottom edges.
  TPoint ToStage(TPoint point, bool ceiling = false) const;

  QDBusConnection bus_;
  TPoint position_;
  TMonitors monitors_;
  // The box around the stage's monitors, where every reported position is held.
  TRect stageBounds_{};
  // The primary monitor's top-left corner on the stage and on the root window.
  TPoint stageOrigin_{};
  TPoint rootOrigin_{};
  int32_t rootPerStage_ = 1;
  int32_t stagePerLogical_ = 1;
  bool lost_ = false;
};

}  // namespace platform::x11

// Korvex's KWin script: KWin alone knows where the pointer is over every
// window on its Wayland session, and a script loaded over the session bus
// can tell us. It reports each move of the pointer, offers Meta+Shift+Esc
// to stop korvex, and unloads itself once korvex's bus name is gone, however
// korvex ended. Any program may load a script into KWin, so every call of
// ours carries a secret that only our script's text holds.
#pragma once

#include <QDBusConnection>
#include <QString>
#include <memory>
#include <string>

namespace platform::kwin {

// The object the script reports to, on korvex's own bus connection.
inline constexpr char kReportPath[] = "/example/korvex/Pointer";
inline constexpr char kReportInterface[] = "example.korvex.Pointer";

class TKWinScript {
 public:
  // Loads and starts the script, which reports to this connection's
  // object; null, and why in problem, when KWin does not take it.
  static std::unique_ptr<TKWinScript> Load(QDBusConnection& bus, std::string& problem);
  // Unloads the script.
  ~TKWinScript();
  TKWinScript(const TKWinScript&) = delete;
  TKWinScript& operator=(const TKWinScript&) = delete;

  // The script has run: its file, which holds the secret, goes.
  void Ran();

  // Whether a call carried our script's secret.
  bool Carries(const QString& secret) const;

 private:
  TKWinScript(QDBusConnection& bus, QString name, QString file, QByteArray secret);

  QDBusConnection bus_;
  QString name_;
  QString file_;
  QByteArray secret_;
};

}  // namespace platform::kwin

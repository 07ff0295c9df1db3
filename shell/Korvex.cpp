// The program entry: the title card, then the overlay, until a signal, a
// held Esc or Stop Korvex in the tray's menu ends the process.
#include <unistd.h>
#include <QGuiApplication>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/x11/DisplayCheck.h"
#include "platform/x11/ScreenGeometry.h"
#include "platform/x11/Sound.h"
#include "platform/x11/XDisplay.h"
#include "shell/CardProgram.h"
#include "shell/CommandLine.h"
#include "shell/DesktopSide.h"
#include "shell/MessageLines.h"
#include "shell/Overlay.h"
#include "shell/RefusalDialog.h"
#include "shell/SignalWatch.h"
#include "shell/StartNotice.h"
#include "shell/TrayProgram.h"
#include "shell/TitleCard.h"

namespace {

// How the program ended: by a signal, or with an exit status.
struct TEnding {
  int Signal = 0;
  int Status = 0;
};

// Runs the program until a signal, a held Esc, Stop Korvex or the loss of
// the pointer ends it.
TEnding RunKorvex(char* program, const platform::x11::TDisplayCheck& check) {
  // Qt sees no arguments: its own options are none of the toy's.
  int argc = 1;
  char* argv[] = {program, nullptr};
  PrepareQt(check.Route);
  QGuiApplication Application(argc, argv);
  // Hiding the card or closing the overlay never ends the program.
  Application.setQuitOnLastWindowClosed(false);
  TEnding ending;
  TSignalWatch signalWatch([&](int signal) {
    ending.Signal = signal;
    Application.quit();
  });
  std::string problem;
  const std::unique_ptr<platform::x11::TPointerLink> pointer = OpenPointer(check.Route, problem);
  if (!problem.empty()) {
    std::fprintf(stderr, "korvex: %s\n", problem.c_str());
    return {0, 1};
  }

  // The card is centred in the desktop's logical pixels, as the figures are.
  const int scale = pointer->DesktopScale();
  const platform::TPoint origin = platform::x11::ScreenOrigin();
  std::unique_ptr<TOverlay> overlay;
  std::unique_ptr<TTrayProgram> tray;
  TCardProgram card((origin.X + (platform::x11::ScreenWidth() - kCardWidth * scale) / 2) / scale,
                    (origin.Y + (platform::x11::ScreenHeight() - kCardHeight * scale) / 2) / scale, scale,
                    [&card, &overlay, &tray, &pointer, &check] {
                      // The overlay shows before the card goes.
                      overlay = std::make_unique<TOverlay>(MakePresenter(check, *pointer));
                      card.Close();
                      // On GNOME's Wayland session korvex's extension has
                      // its own Stop Korvex in the top bar.
                      if (check.Route != platform::x11::TRoute::GnomeShell) {
                        tray = std::make_unique<TTrayProgram>([] { QCoreApplication::exit(0); });
                      }
                    });
  NotifyHowToStop(check.Route);
  ending.Status = Application.exec();

  // The overlay's end frees the pointer; the tray's item goes after it.
  overlay.reset();
  tray.reset();
  platform::x11::ReleaseSound();
  return ending;
}

}  // namespace

int main(int argc, char** argv) {
  const TCommandLineAnswer answer = ReadCommandLine(argc, argv);
  if (!answer.Run) {
    std::fputs(answer.Out.c_str(), stdout);
    std::fputs(answer.Err.c_str(), stderr);
    return answer.ExitStatus;
  }
  const platform::x11::TDisplayCheck check = platform::x11::PrepareDisplay();
  if (!check.Problem.empty()) {
    std::fprintf(stderr, "korvex: %s\n", check.Problem.c_str());
    // Started from a menu, nobody reads standard error.
    if (check.DisplayOpens && isatty(STDERR_FILENO) == 0) ShowRefusal(check.Problem);
    return 1;
  }
  InstallMessageLines();
  // On X the scene works in the X screen's pixels, which Qt must not scale;
  // on KWin's Wayland session in the desktop's logical pixels, which Qt
  // draws at each output's scale.
  if (check.Route != platform::x11::TRoute::KWin) qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  qunsetenv("QT_SCALE_FACTOR");
  qunsetenv("QT_SCREEN_SCALE_FACTORS");

  const TEnding ending = RunKorvex(argv[0], check);
  if (ending.Signal != 0) {
    // Ended by a signal: let whoever started us see that.
    std::signal(ending.Signal, SIG_DFL);
    std::raise(ending.Signal);
  }
  return ending.Status;
}

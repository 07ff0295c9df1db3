#include "shell/CardProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <string>
#include <utility>

#include "shell/HelperProgram.h"
#include "shell/Timing.h"

extern char** environ;

TCardProgram::TCardProgram(int x, int y, int scale, std::function<void()> timeUp) : TimeUp(std::move(timeUp)) {
  Started.start();
  Stand.setSingleShot(true);
  QObject::connect(&Stand, &QTimer::timeout, [this] { Finish(); });
  if (!Start(x, y, scale)) Stand.start(kCardMs);
}

TCardProgram::~TCardProgram() {
  Close();
  if (FromChild >= 0) close(FromChild);
  if (Child > 0) {
    // It ends once it sees its input closed, unless it hangs.
    kill(Child, SIGTERM);
    waitpid(Child, nullptr, 0);
  }
}

bool TCardProgram::Start(int x, int y, int scale) {
  const auto cannot = [](const char* why) {
    std::fprintf(stderr, "korvex: the title card cannot be shown: %s\n", why);
    return false;
  };
  const std::string program = HelperProgram(OwnFile(), "korvex-card");
  if (program.empty()) return cannot("korvex-card is missing");
  int input[2];
  int output[2];
  if (pipe2(input, O_CLOEXEC) != 0) return cannot("no pipe to korvex-card");
  if (pipe2(output, O_CLOEXEC) != 0) {
    close(input[0]);
    close(input[1]);
    return cannot("no pipe from korvex-card");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copies onto its standard input and output stay open in the card.
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  std::string name = "korvex-card";
  std::string left = std::to_string(x);
  std::string top = std::to_string(y);
  std::string scaled = std::to_string(scale);
  char* argv[] = {name.data(), left.data(), top.data(), scaled.data(), nullptr};
  const int failed = posix_spawn(&Child, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(input[0]);
  close(output[1]);
  if (failed != 0) {
    close(input[1]);
    close(output[0]);
    Child = -1;
    return cannot("korvex-card does not start");
  }
  ToChild = input[1];
  FromChild = output[0];
  Listening = std::make_unique<QSocketNotifier>(FromChild, QSocketNotifier::Read);
  QObject::connect(Listening.get(), &QSocketNotifier::activated, [this] { Heard(); });
  return true;
}

void TCardProgram::Heard() {
  char line[64];
  const ssize_t got = read(FromChild, line, sizeof line);
  if (got > 0) return Finish();
  // Its output shut: it is ending.
  Listening->setEnabled(false);
  close(FromChild);
  FromChild = -1;
  waitpid(Child, nullptr, 0);
  Child = -1;
  if (TimeUp && !Stand.isActive()) {
    std::fputs("korvex: the title card ended before its time\n", stderr);
    Stand.start(static_cast<int>(std::max<qint64>(0, kCardMs - Started.elapsed())));
  }
}

void TCardProgram::Finish() {
  if (!TimeUp) return;
  // Cleared first: what it runs may close the card.
  const std::function<void()> timeUp = std::exchange(TimeUp, nullptr);
  timeUp();
}

void TCardProgram::Close() {
  if (ToChild < 0) return;
  close(ToChild);
  ToChild = -1;
}

/*
 * Starts a helper program with one pipe on its standard input and one on its standard output, and
 * reports through Heard what arrives: true for output, false once the output has closed and the
 * process is reaped. Closing the input is how the owner asks the helper to end.
 */
#include "shell/HelperChild.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <utility>

#include "shell/HelperProgram.h"

extern char** environ;

THelperChild::~THelperChild() {
  CloseInput();
  if (FromChild >= 0) close(FromChild);
  if (Child > 0) {
    // It ends once it sees its input closed, unless it hangs.
    kill(Child, SIGTERM);
    waitpid(Child, nullptr, 0);
  }
}

std::string THelperChild::Start(std::vector<std::string> args, std::function<void(bool)> heard) {
  const std::string& name = args.front();
  const std::string program = HelperProgram(OwnFile(), name);
  if (program.empty()) return name + " is missing";
  int input[2];
  int output[2];
  // Close-on-exec keeps the parent's pipe ends out of the helper; holding the write end of its own
  // input, it would never see that input close.
  if (pipe2(input, O_CLOEXEC) != 0) return "no pipe to " + name;
  if (pipe2(output, O_CLOEXEC) != 0) {
    close(input[0]);
    close(input[1]);
    return "no pipe from " + name;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copies onto its standard input and output stay open in the helper.
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const int failed = posix_spawn(&Child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(input[0]);
  // With this copy of the write end left open, Read would never get end of file.
  close(output[1]);
  if (failed != 0) {
    close(input[1]);
    close(output[0]);
    Child = -1;
    return name + " does not start";
  }
  Heard = std::move(heard);
  ToChild = input[1];
  FromChild = output[0];
  Listening = std::make_unique<QSocketNotifier>(FromChild, QSocketNotifier::Read);
  QObject::connect(Listening.get(), &QSocketNotifier::activated, [this] { Read(); });
  return {};
}

void THelperChild::Read() {
  char line[64];
  // Up to 64 bytes count as one report, whatever they say; 0 or an error counts as the end.
  if (read(FromChild, line, sizeof line) > 0) return Heard(true);
  // Its output shut: it is ending.
  Listening->setEnabled(false);
  close(FromChild);
  FromChild = -1;
  waitpid(Child, nullptr, 0);
  Child = -1;
  Heard(false);
}

void THelperChild::CloseInput() {
  if (ToChild < 0) return;
  close(ToChild);
  ToChild = -1;
}

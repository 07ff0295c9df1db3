#include "StandardStreams.h"

#include <fcntl.h>
#include <unistd.h>

namespace korvex::sim {
namespace {

bool InputClosed = false;
bool OutputClosed = false;

// Fills descriptor `fd` with /dev/null when it is closed; true if it was.
bool FillIfClosed(int fd, int mode) {
  if (fcntl(fd, F_GETFD) != -1) return false;
  const int opened = open("/dev/null", mode);
  if (opened != -1 && opened != fd) {
    dup2(opened, fd);
    close(opened);
  }
  return true;
}

}  // namespace

void GuardStandardStreams() {
  InputClosed = FillIfClosed(STDIN_FILENO, O_RDONLY);
  OutputClosed = FillIfClosed(STDOUT_FILENO, O_WRONLY);
  FillIfClosed(STDERR_FILENO, O_WRONLY);
}

bool StandardInputClosed() { return InputClosed; }
bool StandardOutputClosed() { return OutputClosed; }

}  // namespace korvex::sim

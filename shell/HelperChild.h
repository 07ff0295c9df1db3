// A helper program korvex starts with a pipe on its standard input and one
// on its standard output: the helper ends once its input closes, which
// korvex's end closes too, however korvex ends.
#pragma once

#include <sys/types.h>

#include <QSocketNotifier>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class THelperChild {
 public:
  THelperChild() = default;
  // Closes its input and, should it hang, ends it; waits for its end.
  ~THelperChild();
  THelperChild(const THelperChild&) = delete;
  THelperChild& operator=(const THelperChild&) = delete;

  // Starts the helper named args[0], found beside korvex, with those
  // arguments. heard(true) runs whenever it writes, heard(false) once, when
  // its output shuts and it has ended. Empty, or why it cannot start.
  std::string Start(std::vector<std::string> args, std::function<void(bool)> heard);
  // Closes its input: the helper ends.
  void CloseInput();

 private:
  void Read();

  std::function<void(bool)> Heard;
  pid_t Child = -1;
  int ToChild = -1;
  int FromChild = -1;
  std::unique_ptr<QSocketNotifier> Listening;
};

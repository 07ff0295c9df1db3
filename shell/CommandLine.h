// The command line: the toy itself takes no options; --help and --version
// answer and end the program, anything else is refused.
#pragma once

#include <string>

struct TCommandLineAnswer {
  // True: no arguments, start the toy. False: print the texts and exit.
  bool Run = true;
  int ExitStatus = 0;
  std::string Out;
  std::string Err;
};

// Reads argv[1] onward.
TCommandLineAnswer ReadCommandLine(int argc, const char* const* argv);

/*
 * Swaps the running process for the helper through execv, with the text as the one argument after
 * its name.
 */
#include "shell/RefusalDialog.h"

#include <unistd.h>

#include "shell/HelperProgram.h"

void ShowRefusal(const std::string& text) {
  std::string name = "korvex-refusal";
  const std::string program = HelperProgram(OwnFile(), name);
  if (program.empty()) return;
  std::string words = text;
  char* argv[] = {name.data(), words.data(), nullptr};
  execv(program.c_str(), argv);
}

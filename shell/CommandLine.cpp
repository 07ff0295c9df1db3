/*
 * Turns the arguments into an answer and leaves the printing and exiting to the caller: run the
 * toy, print a text with status 0, or print an error with status 2.
 */
#include "shell/CommandLine.h"

#include <string_view>

#include "shell/Version.h"

namespace {

// 2, as for any misuse of a command's options.
constexpr int kUsageStatus = 2;

constexpr char kHelp[] = R"(Usage: korvex [--help | --version]

Korvex is a desktop toy. After a four-second title card it lays an overlay
over the whole screen. A launcher in the bottom-left corner follows the
mouse pointer and fires bullets and homing missiles at it. A hit captures
the pointer: it is hidden, dragged down the screen under a parachute, held
in a small box and let go below the bottom edge.

To stop Korvex, hold Esc down for two seconds, wherever the focus is; the
pointer is freed and shown. A short tap of Esc does nothing. Ctrl+C in its
terminal, or kill, ends it the same way.

Put an "Explode.wav" in the directory Korvex is started from to hear the
explosions.

  --help      show this text and exit
  --version   show the version and exit
)";

// An argument as the error line shows it: quoted, control characters as
// '?', so that the message stays one line.
std::string Quoted(std::string_view argument) {
  std::string quoted = "'";
  // Without the cast, bytes from 0x80 up would be negative where char is signed, fall below 0x20
  // and turn accented letters into '?'.
  for (const char c : argument) quoted += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
  return quoted + "'";
}

}  // namespace

TCommandLineAnswer ReadCommandLine(int argc, const char* const* argv) {
  // Also covers an argc of 0, where argv[1] must not be read.
  if (argc <= 1) return {};
  const std::string_view first = argv[1];
  if (argc == 2 && first == "--help") return {false, 0, kHelp, {}};
  if (argc == 2 && first == "--version") return {false, 0, std::string("korvex ") + kKorvexVersion + "\n", {}};
  // Only a lone argument with a leading dash counts as an unknown option. "--help x" matches
  // neither answer above and is refused as unexpected arguments '--help' 'x'.
  const std::string what = first.starts_with("-") && argc == 2 ? "unknown option" : "unexpected arguments";
  std::string quoted;
  for (int i = 1; i < argc; ++i) quoted += (i > 1 ? " " : "") + Quoted(argv[i]);
  return {false, kUsageStatus, {}, "korvex: " + what + " " + quoted + " (see korvex --help)\n"};
}

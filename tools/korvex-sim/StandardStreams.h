// Standard input, output and error as korvex-sim was given them. One that
// was closed gets /dev/null in its place at start, so that no file the run
// opens takes its number (a trace written to where messages go, a script
// read from an event descriptor), and "-" on it is refused by name.
#pragma once

namespace korvex::sim {

// Call first thing in main, before anything opens a file.
void GuardStandardStreams();

bool StandardInputClosed();
bool StandardOutputClosed();

}  // namespace korvex::sim

// Why korvex will not run, shown in a window for a person who started it from
// a menu and never sees its standard error. The dialog is a small program of
// its own, korvex-refusal, so that korvex itself never loads Qt Widgets.
#pragma once

#include <string>

// Becomes korvex-refusal, which shows the text in a small dialog on the X
// display until it is closed and then ends the process with status 1.
// Returns only when it cannot.
void ShowRefusal(const std::string& text);

// Why korvex will not run, shown in a window for a person who started it from
// a menu and never sees its standard error.
#pragma once

#include <string>

// Shows the text in a small dialog on the X display until it is closed.
void ShowRefusal(char* program, const std::string& text);

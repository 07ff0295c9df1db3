// The one report the program makes: why it could not start or go on.
#pragma once

// The exit status after a fatal error.
inline constexpr int kFatalExitStatus = 1;

// Tells the user what failed, with the last Windows error: on standard error
// when the process has one (a console or a redirection), else in a message
// box.
void ReportFatalError(const char* what);

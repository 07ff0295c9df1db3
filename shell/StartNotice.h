// One desktop notification at the start, saying how to stop Korvex, for a
// person who started it from a menu and has no terminal to end it from.
#pragma once

#include "platform/x11/Session.h"

// Sends it when no standard stream is a terminal and there is a session
// bus; never waits for an answer, so no notification service can hold up
// or fail the start. The way out depends on how korvex reaches the desktop.
// Needs the QGuiApplication.
void NotifyHowToStop(platform::x11::TRoute route);

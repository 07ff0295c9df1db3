// One desktop notification at the start, saying how to stop Korvex, for a
// person who started it from a menu and has no terminal to end it from.
#pragma once

// Sends it when no standard stream is a terminal and there is a session
// bus; never waits for an answer, so no notification service can hold up
// or fail the start. shellPointer: on a GNOME Wayland session, where the
// top bar offers a way out. Needs the QGuiApplication.
void NotifyHowToStop(bool shellPointer);

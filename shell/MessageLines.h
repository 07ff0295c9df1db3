// What korvex writes to standard error: its own words, and Qt's messages
// only when KORVEX_QT_MESSAGES is set (or when fatal), every line starting
// "korvex: ".
#pragma once

// Routes Qt's messages through korvex's prefix, or drops them; call before
// the QGuiApplication.
void InstallMessageLines();

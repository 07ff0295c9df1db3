// What korvex writes to standard error: Qt's messages and its own, every
// line starting "korvex: ".
#pragma once

// Routes Qt's messages through korvex's prefix; call before the QGuiApplication.
void InstallMessageLines();

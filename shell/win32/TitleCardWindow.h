// The title card: red labels on a small black card in the middle of the
// screen, above every window. Four seconds after its creation it says its
// time is up, and hides for good once the overlay has taken over.
#pragma once

#include <windows.h>

#include <functional>

#include "shell/TitleCard.h"

class TTitleCardWindow {
 public:
  // Creates the card, hidden, and starts its timer; `timeUp` runs once, when
  // the time is up. False when Windows could not make the window or the timer.
  bool Create(HINSTANCE instance, std::function<void()> timeUp);
  // Puts the card in the middle of the primary screen.
  void Centre();
  void Show();
  void Hide();

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();
  void OnTimeUp();

  HWND handle_ = nullptr;
  std::function<void()> timeUp_;
};

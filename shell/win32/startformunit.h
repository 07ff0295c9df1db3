// The title card: red labels on a small black card in the middle of the
// screen, above every window. Four seconds after its creation it hands over
// to the overlay and hides for good.
#pragma once

#include "platform/win32/WindowsApi.h"
#include "shell/TitleCard.h"

class TStartForm {
 public:
  static constexpr int Width = kCardWidth;
  static constexpr int Height = kCardHeight;

  // Creates the card, hidden, and starts its timer. False when Windows could
  // not make the window or the timer.
  bool Create(HINSTANCE instance);
  // Puts the card in the middle of the primary screen.
  void Centre();
  void Show();
  void Hide();

 private:
  friend LRESULT CALLBACK StartFormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();
  void Timer1Timer();

  HINSTANCE instance_ = nullptr;
  HWND handle_ = nullptr;
};

extern TStartForm StartForm;

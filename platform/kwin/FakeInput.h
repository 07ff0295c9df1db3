// KWin's fake input (org_kde_kwin_fake_input) on a Wayland connection of
// its own: the one way for a program to move the pointer on KWin. KWin
// offers it only to a program whose desktop entry asks for it.
#pragma once

#include <memory>

#include "platform/Geometry.h"

struct wl_display;
struct wl_registry;
struct org_kde_kwin_fake_input;

namespace platform::kwin {

class TFakeInput {
 public:
  // Connects to WAYLAND_DISPLAY's compositor; null when it offers no fake
  // input to this program, or cannot be reached.
  static std::unique_ptr<TFakeInput> Open();
  ~TFakeInput();
  TFakeInput(const TFakeInput&) = delete;
  TFakeInput& operator=(const TFakeInput&) = delete;

  // Puts the pointer there, in global coordinates; sent at once.
  void MoveTo(TPoint point);

 private:
  TFakeInput() = default;

  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  org_kde_kwin_fake_input* fake_ = nullptr;
};

}  // namespace platform::kwin

// The pointer on the X server: read and warped, confined by XFixes pointer
// barriers (which leave every click where the pointer is) and hidden on the
// whole screen by XFixes.
#pragma once

#include <xcb/xfixes.h>

#include <array>
#include <optional>

#include "platform/x11/PointerLink.h"

namespace platform::x11 {

class TX11PointerLink final : public TPointerLink {
 public:
  ~TX11PointerLink() override;

  // Where the pointer is, and moving it: QueryPointer and WarpPointer.
  void AskPosition() override;
  bool Position(TPoint& point) override;
  void MoveTo(TPoint point) override;
  // The cursor: XFixes hides and shows it.
  void Hide() override;
  void Show() override;
  // The box: four XFixes pointer barriers around it.
  void Confine(const TRect& box) override;
  void Release() override;
  void Finish() override;

 private:
  using TBarriers = std::array<xcb_xfixes_barrier_t, 4>;

  xcb_connection_t* XFixes();

  bool xfixesReady_ = false;
  std::optional<TBarriers> raised_;
  // Barriers of the last box, dropped only once the new ones stand, so
  // that the pointer is held at every moment between the two.
  std::optional<TBarriers> dropping_;
  // The question AskPosition sent, whose answer Position has not read yet.
  std::optional<xcb_query_pointer_cookie_t> asked_;
};

}  // namespace platform::x11

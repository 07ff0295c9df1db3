/*
 * Chooses the pointer's link: the X server's is made directly and leaves problem untouched, while
 * opening the shell's can fail and fill it in.
 */
#include "platform/x11/PointerLink.h"

#include "platform/x11/ShellPointerLink.h"
#include "platform/x11/X11PointerLink.h"

namespace platform::x11 {

std::unique_ptr<TPointerLink> OpenPointerLink(bool throughShell, std::string& problem) {
  if (!throughShell) return std::make_unique<TX11PointerLink>();
  return TShellPointerLink::Open(problem);
}

}  // namespace platform::x11

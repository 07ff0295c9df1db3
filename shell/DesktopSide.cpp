/*
 * Chooses between the KWin and X11 classes by route. The KWin branches exist only in a build with
 * KORVEX_LAYER_SHELL; whatever they don't take falls through to X11. One run must use the same
 * route throughout, since the presenter is built on the link OpenPointer returned.
 */
#include "shell/DesktopSide.h"

#include <QColor>

#include "platform/x11/X11Presenter.h"

#ifdef KORVEX_LAYER_SHELL
#include <LayerShellQt/Shell>

#include "platform/kwin/KWinPointerLink.h"
#include "platform/kwin/LayerPresenter.h"
#endif

namespace {

using platform::x11::TRoute;

const QColor kWindowColor(platform::kWindowColor.R, platform::kWindowColor.G, platform::kWindowColor.B);

}  // namespace

void PrepareQt([[maybe_unused]] TRoute route) {
#ifdef KORVEX_LAYER_SHELL
  // Has to come before Qt creates its windows; on the other routes Qt is left as it is.
  if (route == TRoute::KWin) LayerShellQt::Shell::useLayerShell();
#endif
}

std::unique_ptr<platform::x11::TPointerLink> OpenPointer(TRoute route, std::string& problem) {
#ifdef KORVEX_LAYER_SHELL
  if (route == TRoute::KWin) return platform::kwin::TKWinPointerLink::Open(problem);
#endif
  return platform::x11::OpenPointerLink(route == TRoute::GnomeShell, problem);
}

std::unique_ptr<platform::TPresenter> MakePresenter(const platform::x11::TDisplayCheck& check,
                                                    platform::x11::TPointerLink& pointer) {
#ifdef KORVEX_LAYER_SHELL
  if (check.Route == TRoute::KWin) return std::make_unique<platform::kwin::TLayerPresenter>(kWindowColor, pointer);
#endif
  return std::make_unique<platform::x11::TX11Presenter>(kWindowColor, pointer, check.ShapeSending);
}

#include "platform/kwin/OverlayLayer.h"

#include <LayerShellQt/Window>
#include <QSurfaceFormat>

namespace platform::kwin {

void LayOverOutput(QWindow& window, const QString& scope) {
  QSurfaceFormat format = window.format();
  format.setAlphaBufferSize(8);
  window.setFormat(format);
  LayerShellQt::Window* layer = LayerShellQt::Window::get(&window);
  layer->setLayer(LayerShellQt::Window::LayerOverlay);
  layer->setAnchors(LayerShellQt::Window::Anchors(LayerShellQt::Window::AnchorTop | LayerShellQt::Window::AnchorBottom |
                                                  LayerShellQt::Window::AnchorLeft |
                                                  LayerShellQt::Window::AnchorRight));
  layer->setKeyboardInteractivity(LayerShellQt::Window::KeyboardInteractivityNone);
  layer->setExclusiveZone(-1);
  layer->setScope(scope);
  window.setTitle(QStringLiteral("Korvex"));
}

}  // namespace platform::kwin

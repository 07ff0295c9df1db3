#include "platform/kwin/FakeInput.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstring>

#include "fake-input-client-protocol.h"

namespace platform::kwin {
namespace {

// pointer_motion_absolute came with version 3, destroy with 5.
constexpr uint32_t kFirstVersion = 3;
constexpr uint32_t kLastVersion = 5;

void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
  auto** fake = static_cast<org_kde_kwin_fake_input**>(data);
  if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) != 0 || version < kFirstVersion) return;
  *fake = static_cast<org_kde_kwin_fake_input*>(
      wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, std::min(version, kLastVersion)));
}

void GlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kListener{Global, GlobalRemove};

}  // namespace

std::unique_ptr<TFakeInput> TFakeInput::Open() {
  std::unique_ptr<TFakeInput> input(new TFakeInput());
  input->display_ = wl_display_connect(nullptr);
  if (input->display_ == nullptr) return nullptr;
  input->registry_ = wl_display_get_registry(input->display_);
  wl_registry_add_listener(input->registry_, &kListener, &input->fake_);
  if (wl_display_roundtrip(input->display_) < 0 || input->fake_ == nullptr) return nullptr;
  org_kde_kwin_fake_input_authenticate(input->fake_, "Korvex",
                                       "Korvex drags the pointer down the screen when its missiles catch it");
  return input;
}

TFakeInput::~TFakeInput() {
  if (fake_ != nullptr && org_kde_kwin_fake_input_get_version(fake_) >= ORG_KDE_KWIN_FAKE_INPUT_DESTROY_SINCE_VERSION) {
    org_kde_kwin_fake_input_destroy(fake_);
  } else if (fake_ != nullptr) {
    wl_proxy_destroy(reinterpret_cast<wl_proxy*>(fake_));
  }
  if (registry_ != nullptr) wl_registry_destroy(registry_);
  if (display_ != nullptr) wl_display_disconnect(display_);
}

void TFakeInput::MoveTo(TPoint point) {
  org_kde_kwin_fake_input_pointer_motion_absolute(fake_, wl_fixed_from_int(point.X), wl_fixed_from_int(point.Y));
  wl_display_flush(display_);
}

}  // namespace platform::kwin

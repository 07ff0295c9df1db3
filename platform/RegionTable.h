// The fixed table of slots behind the region handles, whichever region
// library fills them. A slot type has a `Live` flag; its library fills a
// slot it takes and empties one before it releases it.
#pragma once

#include <array>
#include <functional>

namespace platform::regions {

template <typename TSlot>
class TRegionTable {
 public:
  // The live slot a handle names, or nullptr. A handle may be any pointer at
  // all: std::less orders every pair of pointers, so it is placed soundly
  // before it is read.
  TSlot* Find(TSlot* handle) {
    if (handle == nullptr) return nullptr;
    const TSlot* first = slots_.data();
    const bool inTable =
        std::less_equal<const TSlot*>()(first, handle) && std::less<const TSlot*>()(handle, first + kCapacity);
    return inTable && handle->Live ? handle : nullptr;
  }

  // The lowest slot that is not live, live from now on; nullptr when all are.
  TSlot* Take() {
    for (TSlot& slot : slots_) {
      if (!slot.Live) {
        slot.Live = true;
        ++live_;
        return &slot;
      }
    }
    return nullptr;
  }

  void Release(TSlot& slot) {
    slot.Live = false;
    --live_;
  }

  int LiveCount() const { return live_; }

 private:
  // The scene holds a handful of regions at once; the slack lets a leak show
  // up as failed creations long before the library's own limit would.
  static constexpr int kCapacity = 1024;
  std::array<TSlot, kCapacity> slots_{};
  int live_ = 0;
};

}  // namespace platform::regions

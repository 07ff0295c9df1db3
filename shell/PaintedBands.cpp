/*
 * Each repaint stamps the bands it paints with its number; EndRepaint compares the stamps to find
 * idle bands, then moves the number on.
 */
#include "shell/PaintedBands.h"

#include <algorithm>

TPaintedBands::TPaintedBands(int bands, size_t keptBands) : KeptBands(keptBands), LastPainted(bands, kReleased) {}

void TPaintedBands::Painted(int first, int last) {
  for (int band = std::max(first, 0); band <= last && band < static_cast<int>(LastPainted.size()); ++band) {
    // Adds one only for a released band, so painting a held one again leaves Held right.
    Held += LastPainted[band] == kReleased;
    LastPainted[band] = Repaint;
  }
}

std::vector<int> TPaintedBands::EndRepaint() {
  std::vector<int> released;
  if (Held > KeptBands) {
    std::vector<int> idle;
    for (int band = 0; band < static_cast<int>(LastPainted.size()); ++band) {
      // A band last painted in repaint 10 can go from the end of repaint 40.
      if (LastPainted[band] != kReleased && Repaint - LastPainted[band] >= kRecentRepaints) idle.push_back(band);
    }
    std::stable_sort(idle.begin(), idle.end(), [this](int a, int b) { return LastPainted[a] < LastPainted[b]; });
    for (size_t i = 0; i < idle.size() && Held > KeptBands; ++i) {
      LastPainted[idle[i]] = kReleased;
      --Held;
      released.push_back(idle[i]);
    }
  }
  ++Repaint;
  return released;
}

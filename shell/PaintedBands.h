// Which bands of rows of the overlay's image hold memory, and which of them
// to give back after a repaint.
#pragma once

#include <cstddef>
#include <vector>

class TPaintedBands {
 public:
  // A band painted within this many repaints is never given back: the
  // figures roam over the same rows tick after tick, and a band given back
  // and painted again costs a fault and a clear of each of its pages, in the
  // server as well as here.
  static constexpr int kRecentRepaints = 30;

  // Bands are kept past keptBands only while painted recently.
  TPaintedBands(int bands, size_t keptBands);

  // Marks the bands first to last (inclusive) as painted by this repaint.
  void Painted(int first, int last);
  // Ends a repaint; returns the bands to give back, unpainted longest first.
  std::vector<int> EndRepaint();

  bool Holds(int band) const { return LastPainted[band] != kReleased; }

 private:
  static constexpr long kReleased = -1;
  size_t KeptBands;
  size_t Held = 0;
  // The number of the repaint under way.
  long Repaint = 0;
  // For each band, the repaint that last painted it, or kReleased.
  std::vector<long> LastPainted;
};

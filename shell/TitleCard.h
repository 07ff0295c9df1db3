// What the title card shows, the same in both shells: red texts, each
// centred at the top of its band, on a small black card.
#pragma once

inline constexpr int kCardWidth = 352;
inline constexpr int kCardHeight = 144;
// Every band runs from x = 0 to this.
inline constexpr int kLabelWidth = 345;

struct TCardLabel {
  int Top;     // the band's top, from the card's top
  int Height;  // the band's height
  const char* FontName;
  int FontPixels;  // the character height in pixels, without internal leading
  const char* Caption;
};

inline constexpr TCardLabel kCardLabels[] = {
    {0, 49, "Arial Black", 40, "Korvex"},
    {48, 33, "Arial Black", 20, "by the Korvex crew"},
    {88, 17, "Arial", 13, "This toy belongs to everyone who"},
    {104, 17, "Arial", 13, "plays with it. Made in 2026."},
    {120, 17, "Arial", 13, "korvex.example"},
};

// The one door between the scene and the desktop it plays on.
//
// The operations keep the names and meanings of the Win32 services the scene
// was designed around, so the scene reads the same whichever desktop is
// behind them. Three sides define them: the simulated desktop (platform/sim),
// X11 (platform/live) and Windows (platform/win32); a program links exactly
// one. Every side keeps its regions behind the counted handles of
// platform/Regions.h, and the two real desktops share their region
// operations and file test (RegionOperations.cpp, FileOperations.cpp).
#pragma once

#include <cstdint>
#include <limits>

#include "platform/Canvas.h"
#include "platform/Geometry.h"

namespace platform {

// Extended reals: the x87 80-bit format, which every step of the animation
// is computed in. Anything narrower changes the animation's last bits.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "Korvex needs long double to be the 80-bit extended format (x86 with GCC)");

// An opaque region handle; nullptr is "no region".
struct RegionSlot;
using HRGN = RegionSlot*;

// An opaque window that can be given a shape.
struct TWindow;
using HWND = TWindow*;

enum class CombineMode { And, Or };
inline constexpr CombineMode RGN_AND = CombineMode::And;
inline constexpr CombineMode RGN_OR = CombineMode::Or;

// CombineRgn's results: failure, or the kind of region that came out. A
// union into the destination itself may be carried out later, and then
// reports COMPLEXREGION for any region that is not empty.
inline constexpr int RGN_ERROR = 0;
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;

// Regions. Rectangles and ellipse boxes exclude their right and bottom
// edges; polygons fill by the nonzero winding rule. A failed creation
// returns nullptr.
HRGN CreateRectRgn(int32_t left, int32_t top, int32_t right, int32_t bottom);
HRGN CreateEllipticRgn(int32_t left, int32_t top, int32_t right, int32_t bottom);
HRGN CreatePolygonRgn(const TPoint* points, int count);
// dest := a op b. Returns RGN_ERROR when any handle is missing or the merge fails.
int CombineRgn(HRGN dest, HRGN a, HRGN b, CombineMode mode);
// Frees a region the caller holds; false for a missing handle.
bool DeleteObject(HRGN region);
// The window takes the region as its visible and clickable shape and owns it
// from then on. Returns false when the window did not accept it; the caller
// still holds the region then.
bool SetWindowRgn(HWND window, HRGN region, bool redraw);

// The pointer.
bool GetCursorPos(TPoint& point);
bool SetCursorPos(int32_t x, int32_t y);
// Confines the pointer to the rectangle (right and bottom excluded), or
// frees it when given nullptr.
bool ClipCursor(const TRect* rect);
// Raises (show) or lowers the display count and returns its new value; the
// pointer is drawn while the count is 0 or more.
int ShowCursor(bool show);

// Sound.
inline constexpr unsigned MB_OK = 0;
bool MessageBeep(unsigned type);
inline constexpr unsigned SND_ASYNC = 0x0001;
inline constexpr unsigned SND_FILENAME = 0x00020000;
// Plays the named wave file in the background, cutting off a sound of ours
// that is still playing.
bool PlaySoundA(const char* fileName, void* module, unsigned flags);
// True when a file (not a directory) of that name exists, relative to the
// current directory.
bool FileExists(const char* fileName);

// The primary screen's size in pixels, read afresh at every call.
int32_t ScreenWidth();
int32_t ScreenHeight();

}  // namespace platform

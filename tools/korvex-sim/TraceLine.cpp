/*
 * Builds the JSON for one tick by hand in a single string. FormatTraceLine asks the scene and the
 * simulated desktop for their values and passes them to a TJsonLine, whose chained writers add the
 * brackets, commas and numbers; WriteBullets, WriteMissiles and WriteExplosions each add one array
 * to the same line. Desktop values are those at the time of the call, so a line has to be made
 * before the next tick begins.
 */
#include "TraceLine.h"

#include <charconv>
#include <cmath>
#include <cstddef>

#include "SimInput.h"
#include "platform/Regions.h"
#include "platform/sim/SimDesktop.h"

namespace korvex::sim {
namespace {

using platform::TPoint;
using scene::Extended;

// Enough digits to give back every bit of an 80-bit extended real.
constexpr int kRealDigits = 21;

// Places commas with one flag: fresh_ is true after an opening bracket or a key, where no comma
// belongs. Open('[').Int(1).Int(2).Close(']') gives [1,2]: Open sets the flag, the first Int
// clears it, and the second finds it cleared and writes the comma. Nesting is not checked, so the
// caller must pair each Open with its Close, and keys are written without escaping.
class TJsonLine {
 public:
  explicit TJsonLine(int64_t tick) : tick_(tick) {}

  // Starts the value of a key; the value follows through the writers below.
  TJsonLine& Key(const char* key) {
    Separate();
    text_ += '"';
    text_ += key;
    text_ += "\":";
    // Kept so that Real can name the value at fault.
    key_ = key;
    fresh_ = true;
    return *this;
  }

  TJsonLine& Int(int64_t value) {
    Separate();
    text_ += std::to_string(value);
    return *this;
  }

  // JSON has no way to write an infinity or a NaN, so either one ends the run.
  TJsonLine& Real(Extended value) {
    if (!std::isfinite(value)) {
      throw TRunFailure("tick " + std::to_string(tick_) + ": \"" + key_ + "\" is not a finite number");
    }
    Separate();
    char digits[64];
    // A sign, 21 digits, a point and an exponent such as e-4951 make 29 characters, well within
    // the 64, so the result's error code is not tested.
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, kRealDigits);
    text_.append(digits, result.ptr);
    return *this;
  }

  TJsonLine& Null() {
    Separate();
    text_ += "null";
    return *this;
  }

  // Taking the array by reference keeps its length N, so the whole outline is written. Points (1,
  // 2) and (3, 4) give [[1,2],[3,4]].
  template <std::size_t N>
  TJsonLine& Points(const TPoint (&points)[N]) {
    Open('[');
    for (const TPoint& point : points) Open('[').Int(point.X).Int(point.Y).Close(']');
    return Close(']');
  }

  TJsonLine& Rect(const platform::TRect& r) {
    return Open('[').Int(r.Left).Int(r.Top).Int(r.Right).Int(r.Bottom).Close(']');
  }

  TJsonLine& Open(char bracket) {
    Separate();
    text_ += bracket;
    fresh_ = true;
    return *this;
  }

  TJsonLine& Close(char bracket) {
    text_ += bracket;
    // Needed for an empty array, where no element has cleared the flag: without it the key after
    // "bullets":[] would get no comma.
    fresh_ = false;
    return *this;
  }

  // Closes the brace that text_ began with and moves the text out, so this comes last and once.
  std::string Finish() {
    text_ += "}\n";
    return std::move(text_);
  }

 private:
  // A comma before every element but the first of its array or object.
  void Separate() {
    if (!fresh_) text_ += ',';
    fresh_ = false;
  }

  int64_t tick_;
  std::string text_ = "{";
  std::string key_;
  bool fresh_ = true;
};

// Idle slots are left out, so an entry's place in the array says nothing about its slot; the slot
// number is written for that.
void WriteBullets(TJsonLine& json, const scene::TScene& scene) {
  json.Key("bullets").Open('[');
  for (int slot = 0; slot < scene::kBulletSlots; ++slot) {
    const scene::TBullet& b = scene.Bullets[slot];
    if (b.Active == 0) continue;
    json.Open('{').Key("slot").Int(slot).Key("x").Real(b.X).Key("y").Real(b.Y).Key("vx").Real(b.VelX);
    json.Key("vy").Real(b.VelY).Key("outline").Points(b.Outline).Close('}');
  }
  json.Close(']');
}

// Unlike bullets and explosions, every slot is written, in flight or not, so the array has the
// same length on each line.
void WriteMissiles(TJsonLine& json, const scene::TScene& scene) {
  json.Key("missiles").Open('[');
  for (int slot = 0; slot < scene::kMissileSlots; ++slot) {
    const scene::TMissile& m = scene.Missiles[slot];
    json.Open('{').Key("slot").Int(slot).Key("x").Real(m.X).Key("y").Real(m.Y).Key("heading").Real(m.Heading);
    json.Key("speed").Real(m.Speed).Key("life").Real(m.Life);
    // A slot in flight was built in this tick; any other holds stale outlines.
    if (m.Life > 0) {
      json.Key("body").Points(m.Body).Key("flame").Points(m.Flame);
    } else {
      json.Key("body").Null().Key("flame").Null();
    }
    json.Close('}');
  }
  json.Close(']');
}

void WriteExplosions(TJsonLine& json, const scene::TScene& scene) {
  json.Key("explosions").Open('[');
  for (int slot = 0; slot < scene::kExplosionSlots; ++slot) {
    const scene::TExplosion& e = scene.Explosions[slot];
    if (e.Active == 0) continue;
    json.Open('{').Key("slot").Int(slot).Key("x").Real(e.X).Key("y").Real(e.Y).Key("scale").Real(e.Scale);
    json.Key("outline").Points(e.Outline).Close('}');
  }
  json.Close(']');
}

}  // namespace

// The line is complete before main writes it, so a throw from Real leaves no half line in the
// trace.
std::string FormatTraceLine(int64_t tick, const scene::TScene& scene, platform::TRegion frameShape) {
  const TPoint pointer = platform::sim::Pointer();
  TJsonLine json(tick);
  json.Key("tick").Int(tick).Key("rng").Int(scene.RandSeed);
  json.Key("screen").Open('[').Int(platform::sim::ScreenWidth()).Int(platform::sim::ScreenHeight()).Close(']');
  json.Key("pointer").Open('[').Int(pointer.X).Int(pointer.Y).Close(']');
  json.Key("cursor_count").Int(platform::sim::CursorCount());
  if (const auto clip = platform::sim::Clip()) {
    json.Key("clip").Rect(*clip);
  } else {
    json.Key("clip").Null();
  }
  // Nothing after the build changes whether a capture is in progress, so
  // this is also what the build saw: the tick that ends a capture builds
  // neither parachute nor arrow.
  if (scene.Capturing) {
    json.Key("capture").Open('[').Int(scene.CaptureX).Int(scene.CaptureY).Close(']');
  } else {
    json.Key("capture").Null();
  }
  json.Key("aim").Real(scene.AimAngle).Key("launcher").Points(scene.LauncherOutline);
  WriteBullets(json, scene);
  WriteMissiles(json, scene);
  WriteExplosions(json, scene);
  if (scene.Capturing) {
    json.Key("parachute").Points(scene.ParachuteOutline).Key("arrow").Points(scene.ArrowOutline);
  } else {
    json.Key("parachute").Null().Key("arrow").Null();
  }
  // main calls ClearSounds before each tick from 1 on, so these counts belong to that tick and not
  // to the whole run.
  const platform::sim::TSoundLog& sounds = platform::sim::Sounds();
  json.Key("cues").Int(sounds.Cues).Key("played").Int(sounds.Played).Key("beeps").Int(sounds.Beeps);
  json.Key("region").Open('{').Key("area").Int(platform::regions::Area(frameShape));
  json.Key("bbox").Rect(platform::regions::Bounds(frameShape)).Close('}');
  json.Key("regions_alive").Int(platform::sim::HeldRegionCount());
  return json.Finish();
}

}  // namespace korvex::sim

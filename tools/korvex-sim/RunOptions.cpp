/*
 * Turns the command line into a TRunOptions, or throws TBadInput at the first thing it cannot
 * accept. ParseRunOptions lets QCommandLineParser split the arguments, refuses stray and repeated
 * ones, then hands the text of each option that was set to the helper for its type. The screen is
 * settled before the desktop, which is checked against it. Options left out keep the defaults of
 * TRunOptions.
 */
#include "RunOptions.h"

#include <QCommandLineParser>
#include <limits>
#include <string_view>

namespace korvex::sim {
namespace {

std::string Text(const QString& s) { return s.toStdString(); }

// Splits at the first x, so in "800x600x2" the second side is "600x2", which ParseScreenSide
// refuses.
TScreenSize ParseScreen(const std::string& text) {
  const std::string_view whole = text;
  const auto x = whole.find('x');
  const std::optional<int32_t> w = x == std::string_view::npos ? std::nullopt : ParseScreenSide(whole.substr(0, x));
  const std::optional<int32_t> h = x == std::string_view::npos ? std::nullopt : ParseScreenSide(whole.substr(x + 1));
  if (!w || !h) {
    throw TBadInput("--screen " + text + ": expected WxH, each side 1 to " + std::to_string(kMaxScreenSide));
  }
  return {*w, *h};
}

// The first three numbers end at a comma and the fourth takes all that is left, so a fifth is
// refused: in "0,0,800,600,1" the last piece is "600,1", not a number.
platform::TRect ParseDesktop(const std::string& text) {
  int32_t sides[4] = {};
  std::string_view rest = text;
  for (int i = 0; i < 4; ++i) {
    const auto comma = i < 3 ? rest.find(',') : rest.size();
    const std::optional<int64_t> value =
        comma == std::string_view::npos ? std::nullopt : ParseInteger(rest.substr(0, comma));
    if (!value || *value < -kMaxDesktopReach || *value > kMaxDesktopReach) {
      throw TBadInput("--desktop " + text + ": expected L,T,R,B, four whole numbers from -" +
                      std::to_string(kMaxDesktopReach) + " to " + std::to_string(kMaxDesktopReach));
    }
    sides[i] = static_cast<int32_t>(*value);
    // In the fourth round comma equals rest.size(), and substr(comma + 1) would throw
    // std::out_of_range.
    rest = comma < rest.size() ? rest.substr(comma + 1) : std::string_view();
  }
  return {sides[0], sides[1], sides[2], sides[3]};
}

// 0 is allowed: the run then records only the overlay's creation.
int64_t ParseTicks(const std::string& text) {
  const std::optional<int64_t> ticks = ParseInteger(text);
  if (!ticks || *ticks < 0 || *ticks > std::numeric_limits<int32_t>::max()) {
    throw TBadInput("--ticks " + text + ": expected a whole number from 0 to " +
                    std::to_string(std::numeric_limits<int32_t>::max()));
  }
  return *ticks;
}

// A file or directory name; an empty one would quietly mean something else.
std::optional<std::string> PathValue(const QCommandLineParser& parser, const QCommandLineOption& option) {
  if (!parser.isSet(option)) return std::nullopt;
  const std::string path = Text(parser.value(option));
  if (path.empty()) throw TBadInput("--" + Text(option.names().first()) + ": the name is empty");
  return path;
}

}  // namespace

// Right and Bottom are exclusive: a 1024 wide screen ends at column 1023 and needs Right to be
// 1024 or more. The screen starts at (0, 0), so Left and Top may be negative. main asks this again
// for each screen size in the pointer script.
bool DesktopContains(const platform::TRect& desktop, TScreenSize screen) {
  return desktop.Left <= 0 && desktop.Top <= 0 && desktop.Right >= screen.W && desktop.Bottom >= screen.H;
}

TRunOptions ParseRunOptions(const QStringList& arguments) {
  const QCommandLineOption screen("screen", "The primary screen's size.", "WxH");
  const QCommandLineOption desktop("desktop", "The area the pointer can reach; contains the screen.", "L,T,R,B");
  const QCommandLineOption ticks("ticks", "Frame ticks to run after the overlay's creation.", "N");
  const QCommandLineOption pointer("pointer", "The scripted pointer; - is standard input.", "FILE");
  const QCommandLineOption trace("trace", "Write the trace; - is standard output.", "FILE");
  const QCommandLineOption frames("frames", "Write one PNG per tick into DIR.", "DIR");
  QCommandLineParser parser;
  parser.addOptions({screen, desktop, ticks, pointer, trace, frames});
  // parse only reports an error, where process would print it and exit by itself, past main's
  // handling of TBadInput.
  if (!parser.parse(arguments)) throw TBadInput(Text(parser.errorText()));
  if (!parser.positionalArguments().isEmpty()) {
    throw TBadInput("unexpected argument " + Text(parser.positionalArguments().first()));
  }
  // optionNames repeats a name for each time it was given, while value returns only the last one,
  // so a repeat would silently drop the earlier value.
  for (const QString& name : parser.optionNames()) {
    if (parser.optionNames().count(name) > 1) throw TBadInput("--" + Text(name) + " given more than once");
  }

  TRunOptions options;
  if (parser.isSet(screen)) options.Screen = ParseScreen(Text(parser.value(screen)));
  // The order on the command line does not matter here. Without --screen the default size counts,
  // so "0,0,1000,768" is refused: 1000 is less than 1024.
  if (parser.isSet(desktop)) {
    const std::string text = Text(parser.value(desktop));
    options.Desktop = ParseDesktop(text);
    if (!DesktopContains(*options.Desktop, options.Screen)) {
      throw TBadInput("--desktop " + text + " does not contain the " + std::to_string(options.Screen.W) + "x" +
                      std::to_string(options.Screen.H) + " screen at (0, 0)");
    }
  }
  if (parser.isSet(ticks)) options.Ticks = ParseTicks(Text(parser.value(ticks)));
  options.PointerFile = PathValue(parser, pointer);
  options.TraceFile = PathValue(parser, trace);
  options.FramesDir = PathValue(parser, frames);
  return options;
}

}  // namespace korvex::sim

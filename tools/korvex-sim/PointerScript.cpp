/*
 * Reads the scripted pointer moves and screen changes from a file or standard input.
 * ReadPointerScript takes one line at a time through ReadLine, cuts it into words with SplitWords,
 * and lets a TLineReader made for that line turn the words into numbers or throw. Steps are kept
 * in file order with ticks that never fall, because ApplyStepsDue in main walks them with a single
 * index.
 */
#include "PointerScript.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>

#include "StandardStreams.h"

namespace korvex::sim {
namespace {

// Far longer than any instruction; a longer line is not one.
constexpr std::size_t kMaxLineLength = 200;

// unique_ptr calls this only for a non-null file, so a failed fopen never reaches fclose. stdin
// was not opened here and stays open.
struct TCloseFile {
  void operator()(std::FILE* file) const {
    if (file != stdin) std::fclose(file);
  }
};
using TFile = std::unique_ptr<std::FILE, TCloseFile>;

// Reads one line without its end into `line`. Stops one byte past
// kMaxLineLength, so that an overlong line shows and an endless one (a
// device, a stream without newlines) is not read for ever. False at end of
// input.
bool ReadLine(std::FILE* file, std::string& line) {
  line.clear();
  int c = std::getc(file);
  // Only an end before the first byte counts: a last line without a newline is still returned, and
  // a file that ends in one gives no extra empty line.
  if (c == EOF) return false;
  for (; c != EOF && c != '\n'; c = std::getc(file)) {
    line.push_back(static_cast<char>(c));
    if (line.size() > kMaxLineLength) break;
  }
  return true;
}

// The words are views into the caller's line and hold only until it changes. No word is ever
// empty, which is what lets the caller take front() of the first.
std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Carries the message prefix for one line. Fail does not return, so the converters can use their
// optional straight after testing it.
class TLineReader {
 public:
  TLineReader(const std::string& name, int64_t line) : where_("--pointer " + name + ", line " + std::to_string(line)) {}

  [[noreturn]] void Fail(const std::string& what) const { throw TBadInput(where_ + ": " + what); }

  int64_t Tick(std::string_view word) const {
    const std::optional<int64_t> tick = ParseInteger(word);
    if (!tick || *tick < 0) Fail("the tick must be a whole number from 0 up");
    return *tick;
  }

  int32_t Coordinate(std::string_view word) const {
    const std::optional<int64_t> value = ParseInteger(word);
    if (!value || *value < std::numeric_limits<int32_t>::min() || *value > std::numeric_limits<int32_t>::max()) {
      Fail("a pointer coordinate must be a 32-bit whole number");
    }
    return static_cast<int32_t>(*value);
  }

  int32_t ScreenSide(std::string_view word) const {
    const std::optional<int32_t> side = ParseScreenSide(word);
    if (!side) Fail("a screen side must be a whole number from 1 to " + std::to_string(kMaxScreenSide));
    return *side;
  }

 private:
  std::string where_;
};

}  // namespace

TPointerScript ReadPointerScript(const std::string& path) {
  TPointerScript script{path, {}};
  // GuardStandardStreams may have put /dev/null there, which would read as an empty script.
  if (path == "-" && StandardInputClosed()) throw TBadInput("--pointer -: standard input is closed");
  errno = 0;
  const TFile file(path == "-" ? stdin : std::fopen(path.c_str(), "rb"));
  if (!file) throw TBadInput("--pointer " + path + ": cannot open: " + std::strerror(errno));

  std::string line;
  for (int64_t number = 1; ReadLine(file.get(), line); ++number) {
    const TLineReader reader(path, number);
    // Must stop here: ReadLine left the rest of the line unread, and it would come back as the
    // next one.
    if (line.size() > kMaxLineLength) reader.Fail("longer than " + std::to_string(kMaxLineLength) + " bytes");
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string_view> words = SplitWords(line);
    if (words.empty() || words.front().front() == '#') continue;

    TScriptStep step{};
    // "12 640 400" is a move to (640, 400) before tick 12; "12 screen 800 600" is a screen change.
    if (words.size() == 3) {
      step = {reader.Tick(words[0]), TScriptStep::Move, reader.Coordinate(words[1]), reader.Coordinate(words[2]),
              number};
    } else if (words.size() == 4 && words[1] == "screen") {
      step = {reader.Tick(words[0]), TScriptStep::Screen, reader.ScreenSide(words[2]), reader.ScreenSide(words[3]),
              number};
    } else {
      reader.Fail("expected 'T X Y' or 'T screen W H'");
    }
    // Equal ticks are fine and apply in file order. With ticks 3, 7, 5 the index would stop at the
    // 5 for good, as tick 5 has passed.
    if (!script.Steps.empty() && step.Tick < script.Steps.back().Tick) {
      reader.Fail("tick " + std::to_string(step.Tick) + " after tick " + std::to_string(script.Steps.back().Tick) +
                  ": ticks must not decrease");
    }
    script.Steps.push_back(step);
  }
  // getc returns EOF for a failed read too, so the loop alone cannot tell a cut-off script from a
  // whole one.
  if (std::ferror(file.get())) throw TBadInput("--pointer " + path + ": cannot read: " + std::strerror(errno));
  return script;
}

}  // namespace korvex::sim

/*
 * Runs korvex-sim once for each row of a table of bad inputs and checks that it refuses cleanly:
 * exit code 2, one line on standard error that names the culprit, nothing on standard output and
 * no new files. A row carries the arguments, the script or standard input to feed, and the text
 * the message must contain. The test body first puts the row's files in the scratch directory,
 * then lists that directory, runs the program and lists it again. The setup has to come before the
 * first listing, because the two listings must be equal.
 */
#include <unistd.h>

#include <QDir>
#include <cstdint>
#include <ostream>

#include "SimRun.h"

namespace korvex::test {
namespace {

// The table fills this by position, so the order of the fields matters. The last two have
// defaults, which lets most rows stop after the expected text.
struct TBadInputCase {
  const char* Name;
  QStringList Arguments;
  // Empty means no file at all, so a case about an existing but empty script cannot be expressed
  // with this field.
  QByteArray Script;  // written to script.txt when not empty
  QByteArray Input;   // standard input
  // What the one line on standard error must name.
  QString Mentions;
  // Made in the scratch directory before the run, when set.
  const char* Directory = nullptr;
  // Runs in the child just before korvex-sim starts, when set.
  void (*InChild)() = nullptr;
};

// Names the case in test reports instead of dumping its bytes.
void PrintTo(const TBadInputCase& c, std::ostream* os) { *os << c.Name; }

// Bytes of every value, NUL included, the same in every run.
QByteArray Garbage(int size) {
  QByteArray bytes(size, '\0');
  // A linear congruential generator with a fixed seed; the unsigned arithmetic wraps at 32 bits by
  // definition. The top byte is taken because the low bits of such a generator repeat after short
  // periods. The first state is 3554416254, which gives the byte 0xD3.
  uint32_t state = 12345;
  for (char& byte : bytes) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<char>(state >> 24);
  }
  return bytes;
}

// Not the same as empty input: reading a closed descriptor fails, while empty input reports an end
// of file. Descriptor 0 also becomes free for the next file the process opens.
void CloseStandardInput() { close(STDIN_FILENO); }
void CloseStandardOutput() { close(STDOUT_FILENO); }

// Besides the input at fault, each run asks for a trace and frames, which
// must not appear.
const QStringList kOutputs = {"--trace", "trace.jsonl", "--frames", "frames"};
// Built from kOutputs when the program starts, so it must stay below it in this file; the table
// below depends on all three lists in the same way.
const QStringList kScript = QStringList{"--pointer", "script.txt"} + kOutputs;
const QStringList kStdin = QStringList{"--pointer", "-"} + kOutputs;

const TBadInputCase kCases[] = {
    {"UnknownOption", QStringList{"--speed", "2"} + kOutputs, {}, {}, "speed"},
    {"StrayArgument", QStringList{"fast"} + kOutputs, {}, {}, "fast"},
    {"ScreenWithoutHeight", QStringList{"--screen", "1024"} + kOutputs, {}, {}, "--screen"},
    {"ScreenOfZeroWidth", QStringList{"--screen", "0x768"} + kOutputs, {}, {}, "--screen"},
    {"ScreenNegative", QStringList{"--screen", "1024x-768"} + kOutputs, {}, {}, "--screen"},
    {"ScreenThreeSides", QStringList{"--screen", "1024x768x2"} + kOutputs, {}, {}, "--screen"},
    {"ScreenHuge", QStringList{"--screen", "99999999999999999999x768"} + kOutputs, {}, {}, "--screen"},
    {"DesktopThreeSides", QStringList{"--desktop", "0,0,1024"} + kOutputs, {}, {}, "--desktop"},
    {"DesktopFiveSides", QStringList{"--desktop", "0,0,1024,768,1"} + kOutputs, {}, {}, "--desktop"},
    {"DesktopNotANumber", QStringList{"--desktop", "a,0,1024,768"} + kOutputs, {}, {}, "--desktop"},
    {"DesktopMissesTheLeftColumn", QStringList{"--desktop", "1,0,1024,768"} + kOutputs, {}, {}, "--desktop"},
    {"DesktopShorterThanScreen", QStringList{"--desktop", "0,0,1024,767"} + kOutputs, {}, {}, "--desktop"},
    // The scene's arithmetic about a pointer out there would leave 32 bits.
    {"DesktopAt32BitLimits",
     QStringList{"--desktop", "-2147483648,-2147483648,2147483647,2147483647"} + kOutputs,
     {},
     {},
     "16777216"},
    {"DesktopJustPastTheBound", QStringList{"--desktop", "-16777217,0,1024,768"} + kOutputs, {}, {}, "16777216"},
    {"TicksNegative", QStringList{"--ticks", "-1"} + kOutputs, {}, {}, "--ticks"},
    {"TicksInWords", QStringList{"--ticks", "ten"} + kOutputs, {}, {}, "--ticks"},
    {"TicksAsReal", QStringList{"--ticks", "1e3"} + kOutputs, {}, {}, "--ticks"},
    {"TicksGivenTwice", QStringList{"--ticks", "5", "--ticks", "6"} + kOutputs, {}, {}, "--ticks"},
    {"PointerFileMissing", QStringList{"--pointer", "missing.txt"} + kOutputs, {}, {}, "missing.txt"},
    {"PointerFileIsADirectory", QStringList{"--pointer", "."} + kOutputs, {}, {}, "--pointer ."},
    {"PointerFromAnEndlessDevice",
     QStringList{"--pointer", "/dev/zero"} + kOutputs,
     {},
     {},
     "--pointer /dev/zero, line 1"},
    {"ScriptLineTooShort", kScript, "1 2\n", {}, "script.txt, line 1"},
    {"ScriptLineTooLong", kScript, "1 2 3 4\n", {}, "script.txt, line 1"},
    {"ScriptTickNotANumber", kScript, "x 1 2\n", {}, "script.txt, line 1"},
    {"ScriptTickNegative", kScript, "-1 1 2\n", {}, "script.txt, line 1"},
    {"ScriptCoordinatePast32Bits", kScript, "1 2147483648 0\n", {}, "script.txt, line 1"},
    {"ScriptLineAfterCommentsAndBlanks", kScript, "# start\n\n0 5 5\n2 3\n", {}, "script.txt, line 4"},
    {"ScriptTicksDecrease", kScript, "5 1 1\n5 2 2\n3 1 1\n", {}, "script.txt, line 3"},
    {"ScriptScreenMisspelt", kScript, "1 scren 640 480\n", {}, "script.txt, line 1"},
    {"ScriptScreenOfZeroWidth", kScript, "1 screen 0 480\n", {}, "script.txt, line 1"},
    {"ScriptScreenNegativeHeight", kScript, "1 screen 640 -480\n", {}, "script.txt, line 1"},
    {"ScriptScreenLeavesTheDesktop",
     QStringList{"--desktop", "0,0,1024,768"} + kScript,
     "0 1 1\n7 screen 1280 1024\n",
     {},
     "script.txt, line 2"},
    {"StdinGarbage", kStdin, {}, Garbage(1 << 16), "--pointer -, line"},
    {"StdinNulInsideANumber", kStdin, {}, QByteArray("1 2\0 3\n", 7), "--pointer -, line 1"},
    {"StdinMegabyteLine", kStdin, {}, QByteArray(1 << 20, '7') + "\n", "--pointer -, line 1"},
    {"StdinHugeNumber", kStdin, {}, "0 1 1\n1 99999999999999999999999999 3\n", "--pointer -, line 2"},
    {"StdinClosed", kStdin, {}, {}, "--pointer -: standard input is closed", nullptr, CloseStandardInput},
    {"StdoutClosedForTheTrace",
     {"--trace", "-", "--frames", "frames"},
     {},
     {},
     "--trace -: standard output is closed",
     nullptr,
     CloseStandardOutput},
    {"TraceUnderAFile", {"--trace", "blocker/trace.jsonl", "--frames", "frames"}, {}, {}, "--trace"},
    {"TraceIsADirectory", {"--trace", ".", "--frames", "frames"}, {}, {}, "--trace"},
    {"FramesIsAFile", {"--trace", "trace.jsonl", "--frames", "blocker"}, {}, {}, "--frames"},
    {"FramesUnderAFile", {"--trace", "trace.jsonl", "--frames", "blocker/frames"}, {}, {}, "--frames"},
    {"TraceAndFramesTheSame", {"--trace", "out", "--frames", "out"}, {}, {}, "--frames out"},
    {"TraceAndFramesTheSameByTwoNames", {"--trace", "out", "--frames", "sub/../out/"}, {}, {}, "--frames sub/../out/"},
    {"FramesUnderTheTrace", {"--trace", "out", "--frames", "out/frames"}, {}, {}, "--frames out/frames"},
    {"TraceIsAFrame",
     {"--ticks", "3", "--trace", "frame-00003.png", "--frames", "."},
     {},
     {},
     "--trace frame-00003.png"},
    {"TraceReplacesTheScript",
     QStringList{"--trace", "script.txt"} + QStringList{"--pointer", "script.txt"},
     "0 1 1\n",
     {},
     "--pointer script.txt"},
    {"AFrameInTheWayIsADirectory", kOutputs, {}, {}, "frame-00000.png", "frames/frame-00000.png"},
};

// WithParamInterface adds only the parameter; the fixture already brings the ::testing::Test base,
// which TestWithParam would bring a second time.
class BadInputTest : public SimRunTest, public ::testing::WithParamInterface<TBadInputCase> {};

TEST_P(BadInputTest, StopsWithOneLineAndExitTwoAndWritesNothing) {
  const TBadInputCase& c = GetParam();
  // Present in every case, though only some rows use it: nothing can be created at blocker/frames
  // while blocker is a regular file.
  WriteFile("blocker", "a file where a directory is wanted\n");
  if (!c.Script.isEmpty()) WriteFile("script.txt", c.Script);
  if (c.Directory != nullptr) {
    // mkpath makes the parents too, so "frames/frame-00000.png" yields a frames directory holding
    // a directory where the first frame should go.
    ASSERT_TRUE(QDir().mkpath(Path(c.Directory)));
  }
  const QStringList before = Listing();

  const TSimResult run = Run(c.Arguments, c.Input, c.InChild);

  // Fatal, since an exit code means nothing after a crash.
  ASSERT_FALSE(run.Crashed);
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_TRUE(run.Err.startsWith("korvex-sim: ")) << run.Err.toStdString();
  EXPECT_TRUE(run.Err.endsWith('\n'));
  // Together with the newline required at the end, a count of one rules out both a second line and
  // an unfinished one.
  EXPECT_EQ(run.Err.count('\n'), 1) << run.Err.toStdString();
  EXPECT_TRUE(QString::fromUtf8(run.Err).contains(c.Mentions)) << run.Err.toStdString();
  EXPECT_TRUE(run.Out.isEmpty());
  // Catches a trace or frame file created before the input was refused.
  EXPECT_EQ(Listing(), before);
}

// The row's name becomes the end of the test's name, so it must be unique in the table and hold
// only letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(EachKind, BadInputTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TBadInputCase>& param) { return param.param.Name; });

}  // namespace
}  // namespace korvex::test

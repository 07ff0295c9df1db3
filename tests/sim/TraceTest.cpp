/*
 * Runs the simulator with scripted pointers and screens and checks the trace it writes to a file
 * or to standard output. ReadTrace vets the keys, then the tests look up ticks by index: tick 0 is
 * recorded too, so a run of N ticks gives N + 1 lines and index t is tick t. Some tests locate an
 * event with FirstTick and compare the ticks around it.
 */
#include <QJsonArray>
#include <QRegularExpression>

#include "SimRun.h"
#include "TraceKeys.h"

namespace korvex::test {
namespace {

using TraceTest = SimRunTest;

// A point that is not an array converts to an empty one and fails the size check, so no separate
// type check is needed.
bool IsPoints(const QJsonValue& value, qsizetype count) {
  if (!value.isArray() || value.toArray().size() != count) return false;
  for (const QJsonValue& point : value.toArray()) {
    const QJsonArray xy = point.toArray();
    if (xy.size() != 2 || !xy[0].isDouble() || !xy[1].isDouble()) return false;
  }
  return true;
}

QJsonArray Pair(int a, int b) { return QJsonArray{a, b}; }

// The first tick at or after `from` for which `holds` is true, or -1.
template <typename Predicate>
int FirstTick(const TTrace& trace, int from, Predicate holds) {
  // Callers must rule out -1 before they use the result as an index.
  for (int t = from; t < static_cast<int>(trace.Ticks.size()); ++t) {
    if (holds(trace.Ticks[t])) return t;
  }
  return -1;
}

TEST_F(TraceTest, EveryLineHoldsEveryKeyInOrderAndAWellFormedValue) {
  // 300 ticks with the pointer at rest see bullets, a capture, explosions and missiles.
  const TSimResult run = Run({"--ticks", "300", "--trace", "trace.jsonl"});
  ASSERT_FALSE(run.Crashed);
  ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
  EXPECT_TRUE(run.Err.isEmpty()) << run.Err.toStdString();
  EXPECT_TRUE(run.Out.isEmpty());

  const TTrace trace = ReadTrace(ReadFile("trace.jsonl"));
  ASSERT_EQ(trace.Ticks.size(), 301u);
  bool sawBullet = false, sawMissile = false, sawExplosion = false, sawCapture = false;
  for (std::size_t t = 0; t < trace.Ticks.size(); ++t) {
    const QJsonObject& o = trace.Ticks[t];
    SCOPED_TRACE("tick " + std::to_string(t));
    EXPECT_EQ(o["tick"].toInteger(), static_cast<qint64>(t));
    EXPECT_EQ(o["screen"].toArray(), Pair(1024, 768));
    EXPECT_TRUE(IsPoints(o["launcher"], 8));
    for (const QJsonValue& b : o["bullets"].toArray()) EXPECT_TRUE(IsPoints(b["outline"], 4));
    ASSERT_EQ(o["missiles"].toArray().size(), 5);
    // Idle slots are listed as well, so the array has five entries on every tick, each at the
    // index of its slot.
    for (int slot = 0; slot < 5; ++slot) {
      const QJsonValue m = o["missiles"][slot];
      EXPECT_EQ(m["slot"].toInt(), slot);
      const bool inFlight = m["life"].toDouble() > 0;
      // A missile with no life left must have null here, not an empty array.
      EXPECT_TRUE(inFlight ? IsPoints(m["body"], 5) : m["body"].isNull());
      EXPECT_TRUE(inFlight ? IsPoints(m["flame"], 7) : m["flame"].isNull());
      sawMissile |= inFlight;
    }
    for (const QJsonValue& e : o["explosions"].toArray()) EXPECT_TRUE(IsPoints(e["outline"], 14));
    // A missing key would read as undefined, for which isNull is false; ReadTrace has already
    // checked that the key is there.
    const bool capturing = !o["capture"].isNull();
    EXPECT_TRUE(capturing ? IsPoints(o["parachute"], 11) : o["parachute"].isNull());
    EXPECT_TRUE(capturing ? IsPoints(o["arrow"], 8) : o["arrow"].isNull());
    // The seed square is in every shape; tick 0's is the one built and held
    // back, launcher included, and the only region the scene holds.
    const QJsonArray box = o["region"]["bbox"].toArray();
    EXPECT_LE(box[0].toInt(), 0);
    EXPECT_LE(box[1].toInt(), 0);
    EXPECT_GT(o["region"]["area"].toInteger(), 1000);
    EXPECT_EQ(o["regions_alive"].toInt(), t == 0 ? 1 : 0);
    sawBullet |= !o["bullets"].toArray().isEmpty();
    sawExplosion |= !o["explosions"].toArray().isEmpty();
    sawCapture |= capturing;
  }
  // The loops above check nothing when an array stays empty, so the run must have shown each kind
  // at least once.
  EXPECT_TRUE(sawBullet && sawMissile && sawExplosion && sawCapture);

  // Extended reals keep all their digits: the aim at a resting pointer is irrational.
  const QRegularExpressionMatch aim = QRegularExpression(R"("aim":-?([0-9.]+))").match(trace.Lines[1]);
  ASSERT_TRUE(aim.hasMatch());
  // Counts significant digits: 0.0123 loses its point and leading zeros and leaves 123, three
  // digits. A double needs at most 17 to survive a round trip, an 80-bit extended real 21.
  EXPECT_GE(aim.captured(1).remove('.').remove(QRegularExpression("^0+")).size(), 21) << aim.captured(0).toStdString();
}

TEST_F(TraceTest, RunsRepeatToTheByteAndStandardOutputGetsTheSameTrace) {
  QByteArray script = "# the user wanders\n";
  // One line every seventh tick, with x in 100 to 999 and y in 50 to 749, inside the 1024x768
  // screen. For t = 7 the line is "7 359 421".
  for (int t = 0; t < 400; t += 7)
    script += QByteArray::number(t) + " " + QByteArray::number(100 + (t * 37) % 900) + " " +
              QByteArray::number(50 + (t * 53) % 700) + "\n";
  WriteFile("wander.txt", script);
  const QStringList common = {"--ticks", "400", "--pointer", "wander.txt"};
  // Both files come from the same arguments apart from the trace name, so any difference between
  // them is a difference between runs.
  ASSERT_EQ(Run(common + QStringList{"--trace", "a.jsonl"}).ExitCode, 0);
  ASSERT_EQ(Run(common + QStringList{"--trace", "b.jsonl"}).ExitCode, 0);
  const TSimResult toStdout = Run(common + QStringList{"--trace", "-"});
  ASSERT_EQ(toStdout.ExitCode, 0);

  const QByteArray a = ReadFile("a.jsonl");
  EXPECT_EQ(ReadTrace(a).Ticks.size(), 401u);
  EXPECT_TRUE(a == ReadFile("b.jsonl"));
  EXPECT_TRUE(a == toStdout.Out);
}

TEST_F(TraceTest, APointerHeldStillIsCapturedByTheFirstBulletAndLetGoBelowTheScreen) {
  const TSimResult run = Run({"--ticks", "200", "--pointer", "-", "--trace", "trace.jsonl"}, "0 300 400\n");
  ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
  const TTrace trace = ReadTrace(ReadFile("trace.jsonl"));
  ASSERT_EQ(trace.Ticks.size(), 201u);

  const int hit = FirstTick(trace, 0, [](const QJsonObject& o) { return !o["capture"].isNull(); });
  // Rules out -1 and leaves at least tick 1 for the loop below.
  ASSERT_GT(hit, 1);
  // The bullet fired on tick 1 in slot 0 flies until this tick, where it is gone.
  for (int t = 1; t < hit; ++t) EXPECT_EQ(trace.Ticks[t]["bullets"][0]["slot"].toInt(), 0) << "tick " << t;
  const QJsonObject& caught = trace.Ticks[hit];
  EXPECT_TRUE(caught["bullets"].toArray().isEmpty());
  // The explosion stays at the point of the hit, while the capture point has already moved on from
  // it.
  EXPECT_EQ(caught["explosions"][0]["x"].toDouble(), 300);
  EXPECT_EQ(caught["explosions"][0]["y"].toDouble(), 400);
  EXPECT_EQ(caught["cues"].toInt(), 1);
  // The capture point sinks 5 pixels in the very tick of the hit, the pointer
  // with it, held in a box about it and hidden.
  EXPECT_EQ(caught["capture"].toArray(), Pair(300, 405));
  EXPECT_EQ(caught["pointer"].toArray(), Pair(300, 405));
  // Four pixels to each side of the capture point: 300 - 4, 405 - 4, 300 + 4, 405 + 4.
  EXPECT_EQ(caught["clip"].toArray(), (QJsonArray{296, 401, 304, 409}));
  // As with ShowCursor in Windows, a count below zero means a hidden cursor.
  EXPECT_LT(caught["cursor_count"].toInt(), 0);
  EXPECT_FALSE(caught["parachute"].isNull());

  // The tick that ends the capture builds no parachute and shows the pointer.
  const int freed = FirstTick(trace, hit, [](const QJsonObject& o) { return o["capture"].isNull(); });
  // Also makes freed - 1 a valid index, no earlier than the hit.
  ASSERT_GT(freed, hit);
  const QJsonObject& before = trace.Ticks[freed - 1];
  const QJsonObject& after = trace.Ticks[freed];
  // The next step of 5 would take the capture point to 50 pixels or more below the 768-pixel
  // screen, so its last recorded y is at least 813.
  EXPECT_GE(before["capture"][1].toInt() + 5, 768 + 50);
  EXPECT_FALSE(before["parachute"].isNull());
  EXPECT_TRUE(after["parachute"].isNull());
  EXPECT_TRUE(after["arrow"].isNull());
  EXPECT_TRUE(after["clip"].isNull());
  EXPECT_EQ(after["cursor_count"].toInt(), 0);
  // The pointer cannot follow the capture point off the screen; it ends on the last row, 768 - 1.
  EXPECT_EQ(after["pointer"].toArray(), Pair(300, 767));
}

TEST_F(TraceTest, ACueStartsASoundOnlyWhileExplodeWavIsInTheWorkingDirectory) {
  // The pointer held still is captured within the run: at least one cue.
  const QStringList arguments = {"--ticks", "120", "--pointer", "-", "--trace", "-"};
  // The run without the file has to come first, because the file stays in the scratch directory
  // once written.
  for (const bool present : {false, true}) {
    // Four bytes are no playable sound: the count expected below depends on the file being there,
    // not on its contents.
    if (present) WriteFile("Explode.wav", "RIFF");
    const TSimResult run = Run(arguments, "0 300 400\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    int cues = 0, played = 0;
    for (const QJsonObject& o : ReadTrace(run.Out).Ticks) {
      cues += o["cues"].toInt();
      played += o["played"].toInt();
    }
    // Without a cue, the comparison below would hold as 0 == 0 in both runs.
    EXPECT_GT(cues, 0);
    EXPECT_EQ(played, present ? cues : 0) << (present ? "with" : "without") << " the file";
  }
}

TEST_F(TraceTest, AScreenLineResizesTheScreenAndTheDesktopThatFollowsIt) {
  const TSimResult run = Run({"--ticks", "30", "--pointer", "-", "--trace", "-"}, "0 900 700\n20 screen 800 600\n");
  ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
  const TTrace trace = ReadTrace(run.Out);
  ASSERT_EQ(trace.Ticks.size(), 31u);
  // Tick 19 is the last one before the resize; the script line for tick 20 must show in tick 20
  // itself.
  EXPECT_EQ(trace.Ticks[19]["screen"].toArray(), Pair(1024, 768));
  EXPECT_EQ(trace.Ticks[19]["pointer"].toArray(), Pair(900, 700));
  EXPECT_EQ(trace.Ticks[20]["screen"].toArray(), Pair(800, 600));
  // With no --desktop given, the desktop shrinks with the screen, and the pointer at (900, 700) is
  // pulled to the last pixel, (800 - 1, 600 - 1).
  EXPECT_EQ(trace.Ticks[20]["pointer"].toArray(), Pair(799, 599));
  // The launcher moves to the new bottom-left corner at once.
  for (const QJsonValue& point : trace.Ticks[20]["launcher"].toArray()) {
    // Allows y from 555 to 645, which a launcher still at the bottom of the 768-pixel screen would
    // miss.
    EXPECT_NEAR(point[1].toInt(), 600, 45);
  }
}

// Counterpart of the test above: with --desktop given, the resize leaves the desktop alone. x =
// 1500 lies outside both the old and the new screen but inside the 2048-pixel desktop, so the
// pointer must not move.
TEST_F(TraceTest, AWiderDesktopKeepsThePointerWhereTheScreenEnds) {
  const TSimResult run = Run({"--ticks", "12", "--desktop", "0,0,2048,768", "--pointer", "-", "--trace", "-"},
                             "0 1500 300\n10 screen 800 600\n");
  ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
  const TTrace trace = ReadTrace(run.Out);
  ASSERT_EQ(trace.Ticks.size(), 13u);
  EXPECT_EQ(trace.Ticks[0]["pointer"].toArray(), Pair(1500, 300));
  EXPECT_EQ(trace.Ticks[12]["screen"].toArray(), Pair(800, 600));
  // Two ticks after the resize, so a late clamp would show as well.
  EXPECT_EQ(trace.Ticks[12]["pointer"].toArray(), Pair(1500, 300));
}

TEST_F(TraceTest, APointerInEachCornerOfTheLargestDesktopRunsClean) {
  // Script coordinates anywhere in 32 bits, clamped into the desktop.
  const QByteArray corners =
      "0 -2147483648 -2147483648\n40 2147483647 -2147483648\n80 2147483647 2147483647\n"
      "120 -2147483648 2147483647\n";
  const TSimResult run =
      Run({"--ticks", "160", "--desktop", "-16777216,-16777216,16777216,16777216", "--pointer", "-", "--trace", "-"},
          corners);
  ASSERT_FALSE(run.Crashed) << run.Err.toStdString();
  ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
  const TTrace trace = ReadTrace(run.Out);
  ASSERT_EQ(trace.Ticks.size(), 161u);
  // Each corner is held for 40 ticks and read at the end of its stretch, just before the next
  // script line applies. The left and top edges belong to the desktop and the right and bottom
  // ones do not, so the pointer stops at -16777216 on one side and 16777215 on the other.
  EXPECT_EQ(trace.Ticks[39]["pointer"].toArray(), Pair(-16777216, -16777216));
  EXPECT_EQ(trace.Ticks[79]["pointer"].toArray(), Pair(16777215, -16777216));
  EXPECT_EQ(trace.Ticks[119]["pointer"].toArray(), Pair(16777215, 16777215));
  EXPECT_EQ(trace.Ticks[160]["pointer"].toArray(), Pair(-16777216, 16777215));
}

}  // namespace
}  // namespace korvex::test

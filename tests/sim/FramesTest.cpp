#include <QColor>
#include <QDir>
#include <QImage>

#include "SimRun.h"

namespace korvex::test {
namespace {

using FramesTest = SimRunTest;

const QColor kMaroon(128, 0, 0);
const QColor kRed(255, 0, 0);

// The desktop shows through wherever the overlay's shape does not reach:
// some calm grey, nothing the scene paints with.
bool IsDesktop(const QColor& c) {
  return c.red() == c.green() && c.green() == c.blue() && c.red() >= 96 && c.red() <= 232;
}

TEST_F(FramesTest, EachTickIsTheScreenWithTheOverlayShowingThroughItsShape) {
  // The screen grows at tick 20; the overlay keeps its creation size.
  const TSimResult run =
      Run({"--ticks", "30", "--pointer", "-", "--frames", "frames"}, "0 900 100\n20 screen 1280 1024\n");
  ASSERT_FALSE(run.Crashed);
  ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
  EXPECT_TRUE(run.Err.isEmpty()) << run.Err.toStdString();

  const QStringList frames = QDir(Path("frames")).entryList(QDir::Files);
  ASSERT_EQ(frames.size(), 31);
  EXPECT_EQ(frames.front(), "frame-00000.png");
  EXPECT_EQ(frames.back(), "frame-00030.png");

  // At creation the window is only the seed square, in the window's own colour.
  const QImage first(Path("frames/frame-00000.png"));
  ASSERT_EQ(first.size(), QSize(1024, 768));
  EXPECT_EQ(first.pixelColor(0, 0), kMaroon);
  EXPECT_TRUE(IsDesktop(first.pixelColor(1, 1)));
  EXPECT_TRUE(IsDesktop(first.pixelColor(5, 763)));

  // Then the launcher's mound is painted red in the bottom-left corner.
  const QImage running(Path("frames/frame-00010.png"));
  ASSERT_EQ(running.size(), QSize(1024, 768));
  EXPECT_EQ(running.pixelColor(0, 0), kMaroon);
  EXPECT_EQ(running.pixelColor(5, 763), kRed);
  EXPECT_TRUE(IsDesktop(running.pixelColor(1000, 20)));

  // On the larger screen the launcher stands below the overlay and is not seen.
  const QImage grown(Path("frames/frame-00025.png"));
  ASSERT_EQ(grown.size(), QSize(1280, 1024));
  EXPECT_EQ(grown.pixelColor(0, 0), kMaroon);
  EXPECT_TRUE(IsDesktop(grown.pixelColor(5, 1019)));
  EXPECT_TRUE(IsDesktop(grown.pixelColor(5, 763)));
  EXPECT_TRUE(IsDesktop(grown.pixelColor(1270, 20)));
}

TEST_F(FramesTest, OutputsThatOnlyLookAlikeAreBothWritten) {
  // A frame name past the last tick is not a frame of the run.
  const TSimResult beside = Run({"--ticks", "3", "--frames", ".", "--trace", "frame-00004.png"});
  ASSERT_EQ(beside.ExitCode, 0) << beside.Err.toStdString();
  EXPECT_EQ(ReadFile("frame-00004.png").count('\n'), 4);
  EXPECT_EQ(QImage(Path("frame-00003.png")).size(), QSize(1024, 768));

  // A device may be both the script and the trace.
  const TSimResult devices = Run({"--ticks", "3", "--pointer", "/dev/null", "--trace", "/dev/null"});
  EXPECT_EQ(devices.ExitCode, 0) << devices.Err.toStdString();
}

}  // namespace
}  // namespace korvex::test

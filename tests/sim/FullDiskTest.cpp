#include <sys/resource.h>

#include <csignal>
#include <ostream>

#include "SimRun.h"

namespace korvex::test {
namespace {

// Files larger than this cannot be written, as on a disk that is full: a
// 1024x768 frame and a trace of a few ticks take several times as much.
constexpr rlim_t kFileSizeLimit = 512;

void LimitFileSize() {
  // Past the limit a write fails instead of the process being killed.
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{kFileSizeLimit, kFileSizeLimit};
  setrlimit(RLIMIT_FSIZE, &limit);
}

struct TFullDiskCase {
  const char* Name;
  QStringList Arguments;
  // How the one line on standard error starts.
  QByteArray Says;
  // What may stay behind: the directory made before tick 0, never a file.
  QStringList Left;
};

void PrintTo(const TFullDiskCase& c, std::ostream* os) { *os << c.Name; }

const TFullDiskCase kCases[] = {
    {"Frames",
     {"--ticks", "5", "--frames", "frames"},
     "korvex-sim: --frames frames: cannot write frames/frame-00000.png",
     {"frames"}},
    {"Trace", {"--ticks", "5", "--trace", "trace.jsonl"}, "korvex-sim: --trace trace.jsonl: write failed", {}},
};

class FullDiskTest : public SimRunTest, public ::testing::WithParamInterface<TFullDiskCase> {};

TEST_P(FullDiskTest, AnOutputThatCannotBeWrittenWholeEndsTheRunWithExitOneAndLeavesNoPart) {
  const TFullDiskCase& c = GetParam();
  const TSimResult run = Run(c.Arguments, {}, LimitFileSize);

  ASSERT_FALSE(run.Crashed);
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_TRUE(run.Err.startsWith(c.Says)) << run.Err.toStdString();
  EXPECT_EQ(run.Err.count('\n'), 1) << run.Err.toStdString();
  QStringList left;
  for (const QString& name : c.Left) left << Path(name);
  EXPECT_EQ(Listing(), left);
}

INSTANTIATE_TEST_SUITE_P(EachOutput, FullDiskTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TFullDiskCase>& param) { return param.param.Name; });

}  // namespace
}  // namespace korvex::test

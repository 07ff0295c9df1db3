/*
 * Checks the file test against real entries in a temporary directory that is built before the test
 * and removed after it.
 */
#include "platform/FilePresence.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace korvex::test {
namespace {

namespace fs = std::filesystem;

class FilePresence : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("korvex-presence-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted run may have left, so that "missing" really is missing.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "folder");
    std::ofstream(dir_ / "file") << "RIFF";
    std::ofstream(dir_ / "empty");
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string PathOf(const char* name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

TEST_F(FilePresence, OnlySomethingThatIsNoDirectoryCounts) {
  struct Case {
    const char* Name;
    bool Present;
  };
  // An empty file counts as much as a full one. The last path goes through a regular file as if it
  // were a folder, which must give false, not an error.
  for (const Case& c : {Case{"file", true}, Case{"empty", true}, Case{"folder", false}, Case{"missing", false},
                        Case{"file/below", false}}) {
    EXPECT_EQ(platform::FileIsPresent(PathOf(c.Name).c_str()), c.Present) << c.Name;
  }
  EXPECT_FALSE(platform::FileIsPresent(nullptr));
  EXPECT_FALSE(platform::FileIsPresent(""));
}

}  // namespace
}  // namespace korvex::test

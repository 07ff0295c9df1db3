/*
 * Lays out small file trees in a temporary folder and checks which helper HelperProgram picks for
 * a korvex at a given place in them. Each layout is one run of the single test: SetUp makes a new
 * root, the body creates the files with their modes and asks for the helper, and TearDown removes
 * the tree. Paths in a layout are relative to that root.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "shell/HelperProgram.h"

namespace fs = std::filesystem;

namespace {

// A layout of files under a fresh folder: korvex's path in it, the files
// there (executable unless said otherwise) and which one korvex must start.
struct TLayoutCase {
  const char* name;
  const char* korvex;
  std::vector<std::pair<const char*, fs::perms>> files;
  // Empty: no helper to start.
  const char* expected;
};

// The two modes differ in the owner's execute bit: 0700 has it and 0600 does not, which is what
// the NotExecutable layout relies on.
constexpr fs::perms kRunnable = fs::perms::owner_all;
constexpr fs::perms kReadable = fs::perms::owner_read | fs::perms::owner_write;

class HelperProgramTest : public ::testing::TestWithParam<TLayoutCase> {
 protected:
  void SetUp() override {
    char name[] = "/tmp/korvex-helper-test-XXXXXX";
    // mkdtemp replaces the X's in place, so the name has to be a writable array. A failed ASSERT
    // here also keeps the test body from running.
    ASSERT_NE(mkdtemp(name), nullptr);
    root_ = name;
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
};

TEST_P(HelperProgramTest, FindsTheHelperOfThisKorvexOnly) {
  const TLayoutCase& c = GetParam();
  for (const auto& [file, perms] : c.files) {
    const fs::path path = root_ / file;
    fs::create_directories(path.parent_path());
    // The temporary stream is closed at the end of this statement. A file made this way has no
    // execute bit, so the mode must be set afterwards.
    std::ofstream(path) << "#!/bin/sh\n";
    fs::permissions(path, perms);
  }
  const std::string found = HelperProgram((root_ / c.korvex).string(), "korvex-refusal");
  if (*c.expected == '\0') {
    EXPECT_EQ(found, "");
  } else {
    ASSERT_FALSE(found.empty());
    // Compares the files themselves and not the spelling of their paths, so a result that goes
    // through ".." still matches.
    EXPECT_TRUE(fs::equivalent(found, root_ / c.expected)) << found;
  }
}

// InstalledFirst has a helper in both places and expects the one under libexec.
// AnotherPrefixIsNotOurs has korvex under opt and a helper under usr, and expects none.
INSTANTIATE_TEST_SUITE_P(
    Layouts, HelperProgramTest,
    ::testing::Values(TLayoutCase{"Installed",
                                  "usr/games/korvex",
                                  {{"usr/games/korvex", kRunnable}, {"usr/libexec/korvex/korvex-refusal", kRunnable}},
                                  "usr/libexec/korvex/korvex-refusal"},
                      TLayoutCase{"BuildFolder",
                                  "build/korvex",
                                  {{"build/korvex", kRunnable}, {"build/korvex-refusal", kRunnable}},
                                  "build/korvex-refusal"},
                      TLayoutCase{"InstalledFirst",
                                  "usr/games/korvex",
                                  {{"usr/games/korvex", kRunnable},
                                   {"usr/games/korvex-refusal", kRunnable},
                                   {"usr/libexec/korvex/korvex-refusal", kRunnable}},
                                  "usr/libexec/korvex/korvex-refusal"},
                      TLayoutCase{"AnotherPrefixIsNotOurs",
                                  "opt/games/korvex",
                                  {{"opt/games/korvex", kRunnable}, {"usr/libexec/korvex/korvex-refusal", kRunnable}},
                                  ""},
                      TLayoutCase{"NotExecutable",
                                  "build/korvex",
                                  {{"build/korvex", kRunnable}, {"build/korvex-refusal", kReadable}},
                                  ""},
                      TLayoutCase{"None", "build/korvex", {{"build/korvex", kRunnable}}, ""}),
    [](const ::testing::TestParamInfo<TLayoutCase>& param) { return std::string(param.param.name); });

}  // namespace

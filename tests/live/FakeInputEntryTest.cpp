/*
 * Checks the text of the desktop entry that asks KWin for fake input on behalf of korvex: its Exec
 * line, its header and the keys it must carry.
 */
#include "platform/kwin/FakeInputEntry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::kwin::FakeInputEntryText;

// The newline before Exec is skipped and the one after it left out; if none follows, substr stops
// at the text's end.
std::string ExecLine(const std::string& entry) {
  const size_t start = entry.find("\nExec=");
  if (start == std::string::npos) return "";
  return entry.substr(start + 1, entry.find('\n', start + 1) - start - 1);
}

// KWin compares the first argument of Exec, unquoted as desktop entries
// quote, with the program's own path: any path must come back whole.
TEST(FakeInputEntryTest, NamesTheProgramWhateverItsPath) {
  // Two layers of escaping add up: quoting puts a backslash before a special character, and the
  // entry's string format doubles each backslash, so one in a path becomes four.
  const struct {
    const char* path;
    const char* exec;
  } cases[] = {
      {"/usr/games/korvex", R"(Exec="/usr/games/korvex")"},
      {"/home/a b/korvex", R"(Exec="/home/a b/korvex")"},
      {"/tmp/\"q\"/korvex", R"(Exec="/tmp/\\"q\\"/korvex")"},
      {"/tmp/$HOME`x`/korvex", R"(Exec="/tmp/\\$HOME\\`x\\`/korvex")"},
      {"/tmp/back\\slash/korvex", R"(Exec="/tmp/back\\\\slash/korvex")"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExecLine(FakeInputEntryText(c.path)), c.exec) << c.path;
}

TEST(FakeInputEntryTest, AsksForFakeInputAndStaysOutOfMenus) {
  const std::string entry = FakeInputEntryText("/usr/games/korvex");
  EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);
  EXPECT_NE(entry.find("\nX-KDE-Wayland-Interfaces=org_kde_kwin_fake_input\n"), std::string::npos);
  EXPECT_NE(entry.find("\nNoDisplay=true\n"), std::string::npos);
}

}  // namespace

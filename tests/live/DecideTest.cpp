/*
 * Checks the verdict on which desktop sessions korvex can run in. A table of sessions goes through
 * Decide one by one, and each verdict is compared by its route and by phrases its refusal must
 * contain, so that a user who is turned away learns the reason and the remedy. Plasma and Gnome
 * build the sessions of those two desktops, and a default TSession stands for X11. A separate test
 * checks how the input shape is sent, which on GNOME depends on the shell's major version.
 */
#include "platform/x11/Session.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using platform::x11::Decide;
using platform::x11::kExtensionVersion;
using platform::x11::TExtensionState;
using platform::x11::TRoute;
using platform::x11::TSession;
using platform::x11::TShapeSending;

// A session, whether korvex runs in it and through what, and words its
// refusal must hold.
struct TDecideCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  TSession session;
  bool runs;
  TRoute route;
  std::vector<std::string> says;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// bytes.
void PrintTo(const TDecideCase& c, std::ostream* os) { *os << c.name; }

// A Plasma session whose KWin korvex's Wayland side may reach.
TSession Plasma(bool layerShell, bool reachable) {
  TSession session{true, "KDE", "kwin_wayland", 0, {}};
  session.LayerShell = layerShell;
  session.WaylandReachable = reachable;
  return session;
}

// ShellMajor stays at its default here; a test that depends on it sets it afterwards.
TSession Gnome(unsigned version, TExtensionState state, std::string error = "") {
  return {true, "GNOME", "gnome-shell", version, {state, std::move(error)}};
}

class DecideTest : public ::testing::TestWithParam<TDecideCase> {};

TEST_P(DecideTest, RunsOrSaysWhyAndWhatToDo) {
  const TDecideCase& c = GetParam();
  const auto verdict = Decide(c.session);
  // An empty refusal is what means that korvex runs. The route cannot tell, since the refused
  // sessions below carry XServer just as a plain X11 session does.
  EXPECT_EQ(verdict.Refusal.empty(), c.runs) << verdict.Refusal;
  EXPECT_EQ(verdict.Route, c.route);
  // The words may stand anywhere in the refusal, so the text around them can change freely; an
  // empty list checks nothing.
  for (const std::string& words : c.says) EXPECT_NE(verdict.Refusal.find(words), std::string::npos) << verdict.Refusal;
}

const std::string kEnable = "gnome-extensions enable korvex@korvex.example";
const std::string kLogin = "next login";
const std::string kX11 = "GNOME on Xorg";

// GnomeWithAnotherVersion goes one above kExtensionVersion, so an active extension is refused if
// it is newer, and the case stays valid when the constant is raised.
INSTANTIATE_TEST_SUITE_P(
    Sessions, DecideTest,
    ::testing::Values(
        TDecideCase{"X11", TSession{}, true, TRoute::XServer, {}},
        TDecideCase{
            "GnomeWithTheExtension", Gnome(kExtensionVersion, TExtensionState::Active), true, TRoute::GnomeShell, {}},
        TDecideCase{"GnomeWithoutIt",
                    Gnome(0, TExtensionState::Missing),
                    false,
                    TRoute::XServer,
                    {"not loaded", "install it", kLogin, kEnable, kX11}},
        TDecideCase{
            "GnomeWithItOff", Gnome(0, TExtensionState::Off), false, TRoute::XServer, {"installed but off", kEnable}},
        TDecideCase{"GnomeWithItOutOfDate",
                    Gnome(0, TExtensionState::OutOfDate),
                    false,
                    TRoute::XServer,
                    {"out of date", "came with this korvex", kLogin}},
        TDecideCase{"GnomeWhereItFailed",
                    Gnome(0, TExtensionState::Failed, "SyntaxError: bad"),
                    false,
                    TRoute::XServer,
                    {"failed to load (SyntaxError: bad)", "came with this korvex"}},
        TDecideCase{"GnomeWithAnotherVersion",
                    Gnome(kExtensionVersion + 1, TExtensionState::Active),
                    false,
                    TRoute::XServer,
                    {"answers with version " + std::to_string(kExtensionVersion + 1), "came with this korvex", kLogin}},
        TDecideCase{"GnomeNotAnswering",
                    Gnome(0, TExtensionState::Unknown),
                    false,
                    TRoute::XServer,
                    {"does not answer", kEnable}},
        TDecideCase{"Sway",
                    TSession{true, "sway", "sway", 0, {}},
                    false,
                    TRoute::XServer,
                    {"Wayland session (sway, sway)", "X11 session"}},
        TDecideCase{"Plasma", Plasma(true, true), true, TRoute::KWin, {}},
        TDecideCase{"PlasmaOutOfReach",
                    Plasma(true, false),
                    false,
                    TRoute::XServer,
                    {"Wayland session (KDE, kwin_wayland)", "WAYLAND_DISPLAY", "its menu"}},
        TDecideCase{"PlasmaWithoutLayerShell",
                    Plasma(false, true),
                    false,
                    TRoute::XServer,
                    {"Wayland session (KDE, kwin_wayland)", "X11 session"}}),
    [](const auto& param) { return std::string(param.param.name); });

// The cases stand on both sides of the change: 44 still sends the shape with every frame, 45
// already with the next one.
TEST(DecideShapeSendingTest, FollowsHowMutterTakesTheInputShape) {
  const struct {
    unsigned shellMajor;
    TShapeSending sending;
  } cases[] = {{43, TShapeSending::WithEveryFrame},
               {44, TShapeSending::WithEveryFrame},
               {45, TShapeSending::WithNextFrame},
               {48, TShapeSending::WithNextFrame},
               // A shell that does not say is taken for an old one.
               {0, TShapeSending::WithEveryFrame}};
  for (const auto& c : cases) {
    TSession gnome = Gnome(kExtensionVersion, TExtensionState::Active);
    gnome.ShellMajor = c.shellMajor;
    EXPECT_EQ(Decide(gnome).ShapeSending, c.sending) << "GNOME Shell " << c.shellMajor;
  }
  EXPECT_EQ(Decide(TSession{}).ShapeSending, TShapeSending::WhenChanged) << "X11";
}

}  // namespace

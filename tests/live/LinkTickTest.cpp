/*
 * Feeds pointer positions as extreme as the int limits through ReadTickInput and runs one scene on
 * the results. A stub link supplies the position and the monitors, and its other calls do nothing.
 * Each input must lie within its own PointerReach before the scene ticks on it.
 */
#include "platform/x11/LinkTick.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <climits>

#include "scene/Scene.h"

namespace {

using platform::TPoint;
using platform::TRect;
using platform::x11::TMonitors;

// A link that reports whatever a peer on the bus said, on two monitors
// around the primary screen Qt's offscreen platform offers.
class TSaidLink final : public platform::x11::TPointerLink {
 public:
  void Hide() override {}
  void Confine(const TRect&) override {}
  void MoveTo(TPoint) override {}
  void Release() override {}
  void Show() override {}
  void Finish() override {}
  void AskPosition() override {}
  bool Position(TPoint& point) override {
    point = Said;
    return true;
  }
  TMonitors Monitors() const override {
    TMonitors monitors = platform::x11::ServerMonitors();
    // Puts desktop left of x = 0, so negative coordinates can be valid; -641 in the test is one
    // pixel beyond this edge.
    monitors.Add({-640, 0, 0, 480});
    return monitors;
  }

  TPoint Said{};
};

class LinkTickTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Must precede the application's construction, which picks the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QGuiApplication keeps referring to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "link_tick_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
  }
};

// Right and Bottom are exclusive: with Right 0, x = -1 is inside and 0 is not.
bool Inside(TPoint p, const TRect& r) { return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom; }

// Under UndefinedBehaviorSanitizer an overflow in the scene's arithmetic on
// such a point ends the test.
TEST_F(LinkTickTest, WhateverALinkHeardTheSceneGetsAPointOnTheDesktop) {
  TSaidLink link;
  scene::Scene scene;
  link.Said = {0, 0};
  scene.Start(platform::x11::ReadTickInput(link));
  const TPoint said[] = {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN},
                         {INT_MIN + 1, 5},   {-641, 479},        {100, 100}};
  // The scene carries its state through all 280 ticks, with the pointer leaping between opposite
  // corners.
  for (int round = 0; round < 40; ++round) {
    for (const TPoint p : said) {
      link.Said = p;
      const platform::TTickInput input = platform::x11::ReadTickInput(link);
      ASSERT_TRUE(Inside(input.Pointer, input.PointerReach)) << "(" << p.X << ", " << p.Y << ") reached the tick as ("
                                                             << input.Pointer.X << ", " << input.Pointer.Y << ")";
      scene.Tick(input);
    }
  }
  // Guards against passing by moving every point: one already on the desktop must come through
  // unchanged.
  link.Said = {100, 100};
  EXPECT_EQ(platform::x11::ReadTickInput(link).Pointer, (TPoint{100, 100}));
}

}  // namespace

// A window made when it is first needed: until then it stands as a hidden
// window never shown; any use of it, or of a control not found, makes it;
// keys given to it early are its keys once made.
#include "platform/platform.h"
#include "platform/platform_internal.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace plat;

namespace {

int made = 0;

// The small window: a check box and a button; setting the box posts a
// change, as a window filled from its model at start-up does.
void MakeSmall() {
  ++made;
  ASSERT_TRUE(OpenWindow(3, 40, 40, 300, 120, "Small", WindowTool, 0));
  UseWindowControls(3);
  ASSERT_TRUE(CreateCheckBox(31, 10, 10, 120, 24, "Box"));
  ASSERT_TRUE(CreateButton(32, 10, 50, 100, 26, "Go"));
  SetControlState(31, 1);
  Event own;
  own.kind = EventKind::Control;
  own.window = 3;
  own.control = 31;
  own.x = 777;
  PostEvent(own);
}

class DeferredWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    made = 0;
    ASSERT_TRUE(InitPlatform());
    FlushEvents();
    ASSERT_TRUE(OpenWindow(0, 10, 10, 400, 300, "Main", WindowResizable));
    DeferWindow(3, MakeSmall);
  }
  void TearDown() override { ShutdownPlatform(); }
};

TEST_F(DeferredWindow, StandsHiddenAndUnmadeUntilUsed) {
  EXPECT_TRUE(IsWindow(3));
  EXPECT_TRUE(IsWindowDeferred(3));
  EXPECT_FALSE(IsWindowVisible(3));
  EXPECT_FALSE(WindowHasPlace(3));
  EXPECT_EQ(GetWindowState(3), WindowState::Normal);
  ShowWindow(3, false);  // never shown: nothing to hide
  EXPECT_EQ(made, 0);
  ShowWindow(3, true);
  EXPECT_EQ(made, 1);
  EXPECT_FALSE(IsWindowDeferred(3));
  EXPECT_TRUE(IsWindowVisible(3));
}

TEST_F(DeferredWindow, AControlOfItMakesItOnceAndItsOwnEventsAreDropped) {
  Event before;
  before.kind = EventKind::Menu;
  before.window = 0;
  before.menu = 4242;
  PostEvent(before);
  EXPECT_EQ(GetControlState(31), 1);
  EXPECT_EQ(GetControlState(31), 1);
  EXPECT_EQ(made, 1);
  // The event queued before stays; the one its making posted is gone.
  EXPECT_EQ(PendingEventCount(), 1);
  Event e = WaitEvent(0);
  EXPECT_EQ(e.kind, EventKind::Menu);
  EXPECT_EQ(e.menu, 4242);
  for (Event later = WaitEvent(0); later.kind != EventKind::None; later = WaitEvent(0))
    EXPECT_FALSE(later.kind == EventKind::Control && later.x == 777);
}

TEST_F(DeferredWindow, KeysGivenEarlyAreItsKeysOnceMade) {
  AddKeyboardShortcut(3, KeyEscape, 2391);
  EXPECT_EQ(made, 0);
  ShowWindow(3, true);
  QWidget* top = detail::WindowWidget(3);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
  FlushEvents();
  QTest::keyClick(detail::ControlWidget(32), Qt::Key_Escape);
  bool arrived = false;
  for (int i = 0; i < 100 && !arrived; ++i) {
    Event e = WaitEvent(10);
    arrived = e.kind == EventKind::Menu && e.menu == 2391 && e.window == 3;
  }
  EXPECT_TRUE(arrived);
}

TEST_F(DeferredWindow, AllWaitingWindowsAreMadeInTurnAndAClosedOneNever) {
  DeferWindow(4, [] {
    made += 10;
    OpenWindow(4, 60, 60, 200, 100, "Other", WindowTool, 0);
  });
  DeferWindow(5, [] { made += 100; });
  CloseWindow(5);
  EXPECT_FALSE(IsWindow(5));
  MakeDeferredWindows();
  EXPECT_EQ(made, 11);
  EXPECT_FALSE(IsWindowDeferred(3));
  EXPECT_FALSE(IsWindowDeferred(4));
  EXPECT_TRUE(IsWindow(4));
}

TEST_F(DeferredWindow, WorkAfterTheFirstPaintRunsOnceFromTheEventLoop) {
  int runs = 0;
  AfterFirstPaint(0, [&runs] { ++runs; });
  EXPECT_EQ(runs, 0);
  ShowWindow(0, true);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(detail::WindowWidget(0)));
  for (int i = 0; i < 100 && runs == 0; ++i) WaitEvent(10);
  EXPECT_EQ(runs, 1);
  detail::WindowWidget(0)->repaint();
  for (int i = 0; i < 5; ++i) WaitEvent(10);
  EXPECT_EQ(runs, 1);
}

}  // namespace

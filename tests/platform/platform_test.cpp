// The window layer, driven offscreen: windows and controls by number, user
// input through Qt, the event queue with its time-outs, merging and nesting.
#include "platform/platform.h"
#include "platform/platform_internal.h"

#include <QElapsedTimer>
#include <QFontInfo>
#include <QMimeData>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QHeaderView>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <fstream>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace plat;

namespace {

// Gives each test a freshly started platform with an empty queue and shuts it down afterwards, so
// tests can reuse the same window, control and image numbers. Most tests work in one rhythm: build
// the window, empty the queue with Drain() so that events from the building don't count, act on
// the Qt widget as a user would, then read the queue again and compare. ShutdownPlatform runs
// after a failed test too, because gtest calls TearDown even when an ASSERT has ended the body.
class Platform : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InitPlatform());
    FlushEvents();
  }
  void TearDown() override { ShutdownPlatform(); }

  // Every event waiting now, focus changes left out.
  static std::vector<Event> Drain() {
    std::vector<Event> out;
    // WaitEvent(0) returns kind None once nothing is waiting, and that ends the loop. The queue is
    // therefore empty afterwards, and a second Drain() straight away sees only what came in
    // between.
    for (;;) {
      Event e = WaitEvent(0);
      if (e.kind == EventKind::None) break;
      if (e.kind == EventKind::Control &&
          (e.type == ControlEventType::Focus || e.type == ControlEventType::LostFocus))
        continue;
      // Activation, moves and sizes come from the window system at moments a test doesn't control,
      // so they would upset exact event counts. A test that cares about these kinds, or about
      // focus, has to read the queue with WaitEvent itself.
      if (e.kind == EventKind::WindowActivated || e.kind == EventKind::WindowMoved ||
          e.kind == EventKind::WindowResized)
        continue;
      out.push_back(e);
    }
    return out;
  }

  // Counts exact matches of kind, control and type, so a signal reported twice shows up as 2 where
  // a mere search for the event would still pass.
  static int CountControlEvents(const std::vector<Event>& events, int control, ControlEventType type) {
    int n = 0;
    for (const Event& e : events)
      if (e.kind == EventKind::Control && e.control == control && e.type == type) ++n;
    return n;
  }

  static QWidget* W(int id) { return detail::ControlWidget(id); }

  // Opens a window that is ready for simulated input: it waits until the window is exposed, asks
  // for activation, then runs Qt's event loop for 5 ms so that the activation can arrive before
  // the first key is sent. An ASSERT that fails in here ends only this helper; the calling test
  // goes on with the failure recorded.
  void OpenShown(int window, int w = 400, int h = 300) {
    ASSERT_TRUE(OpenWindow(window, 10, 10, w, h, "Test", WindowResizable));
    QWidget* top = detail::WindowWidget(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
    top->activateWindow();
    QTest::qWait(5);
  }
};

TEST_F(Platform, WindowsAndControlsAreAddressedByNumber) {
  ASSERT_TRUE(OpenWindow(5, 0, 0, 300, 200, "Five", WindowHidden | WindowTool));
  EXPECT_TRUE(IsWindow(5));
  EXPECT_FALSE(IsWindowVisible(5));
  EXPECT_EQ(GetWindowTitle(5), "Five");
  EXPECT_EQ(WindowWidth(5), 300);
  EXPECT_EQ(WindowHeight(5), 200);
  // The create calls name no window: a control goes into the window opened last, here 5, as
  // ControlWindow(112) confirms below.
  ASSERT_TRUE(CreateButton(47, 10, 10, 80, 24, "Send"));
  ASSERT_TRUE(CreateContainer(111, 6, 6, 200, 100));
  // From here until CloseControlList new controls become children of container 111, so the text
  // 112 gets the container's widget as its parent. Field 46 is created after the list is closed,
  // which is why it outlives the container further down.
  OpenControlList(111);
  ASSERT_TRUE(CreateText(112, 0, 6, 70, 18, "Command:"));
  CloseControlList();
  ASSERT_TRUE(CreateStringField(46, 10, 150, 100, 22, "x"));
  EXPECT_EQ(GetControlKind(47), ControlKind::Button);
  EXPECT_EQ(GetControlKind(112), ControlKind::Text);
  EXPECT_EQ(GetControlKind(999), ControlKind::None);
  EXPECT_EQ(ControlWindow(112), 5);
  EXPECT_EQ(W(112)->parentWidget(), W(111));
  EXPECT_EQ(ControlY(46), 150);
  EXPECT_EQ(GetControlText(112), "Command:");
  // kKeep leaves a value as it was: x stays 10 and the height is untouched, while y goes from 150
  // to 40 and the width from 100 to 120.
  ResizeControl(46, kKeep, 40, 120, kKeep);
  EXPECT_EQ(ControlX(46), 10);
  EXPECT_EQ(ControlY(46), 40);
  EXPECT_EQ(ControlWidth(46), 120);

  // A menu bar sits above the client area, which keeps its size.
  ASSERT_TRUE(CreateMenuBar(1, 5));
  MenuTitle("&File");
  MenuItem(100, "&New\tCtrl+N");
  EXPECT_GT(MenuBarHeight(5), 0);
  EXPECT_EQ(WindowHeight(5), 200);

  // Freeing a container frees what it holds; a number can be used again.
  FreeControl(111);
  EXPECT_FALSE(IsControl(111));
  EXPECT_FALSE(IsControl(112));
  // Number 47 still belongs to the button made at the start and nothing has freed it. Creating a
  // control under a number in use replaces the old one, so the kind changes from Button to
  // CheckBox.
  ASSERT_TRUE(CreateCheckBox(47, 0, 0, 100, 20, "Add CR"));
  EXPECT_EQ(GetControlKind(47), ControlKind::CheckBox);
  CloseWindow(5);
  EXPECT_FALSE(IsWindow(5));
  EXPECT_FALSE(IsControl(46));
}

TEST_F(Platform, WaitHonoursItsTimeOut) {
  QElapsedTimer t;
  t.start();
  EXPECT_EQ(WaitEvent(0).kind, EventKind::None);
  EXPECT_LT(t.elapsed(), 50);
  t.restart();
  EXPECT_EQ(WaitEvent(30).kind, EventKind::None);
  // elapsed() counts whole milliseconds, so 29 admits a wait that ends a fraction short of 30. The
  // upper bound is wide because a busy machine may wake the test late.
  EXPECT_GE(t.elapsed(), 29);
  EXPECT_LT(t.elapsed(), 500);

  // A posted event is taken at once, even with a zero wait.
  Event e;
  e.kind = EventKind::Menu;
  e.menu = 107;
  PostEvent(e);
  Event got = WaitEvent(0);
  EXPECT_EQ(got.kind, EventKind::Menu);
  EXPECT_EQ(got.menu, 107);

  // Blocking wait ends on an event from a Qt timer.
  OpenShown(0);
  ASSERT_TRUE(CreateButton(10, 0, 0, 80, 24, "Go"));
  // The click comes from a timer that can fire only while Qt's events are processed. WaitEvent(-1)
  // must therefore keep Qt running while it blocks, or the loop below would never end.
  QTimer::singleShot(20, [] { QTest::mouseClick(detail::ControlWidget(10), Qt::LeftButton); });
  t.restart();
  Event click;
  // Skips what may arrive before the click, such as activation or focus events, and stops at the
  // button's Change.
  do click = WaitEvent(-1);
  while (click.kind != EventKind::Control || click.type != ControlEventType::Change);
  EXPECT_EQ(click.control, 10);
  EXPECT_EQ(click.window, 0);
  // The single-shot timer was started before t was restarted, so a little of its 20 ms may already
  // be gone; 15 still proves that the call really waited.
  EXPECT_GE(t.elapsed(), 15);
}

TEST_F(Platform, UserInputBecomesEvents) {
  OpenShown(1);
  ASSERT_TRUE(CreateStringField(23, 0, 0, 200, 22, ""));
  ASSERT_TRUE(CreateCheckBox(21, 0, 30, 150, 20, "Always On Top"));
  ASSERT_TRUE(CreateComboBox(273, 0, 60, 200, 24));
  AddControlItem(273, -1, "XMODEM (checked blocks)");
  AddControlItem(273, -1, "AUTOSAVE (types the text in)");
  ASSERT_TRUE(CreateTrackBar(102, 0, 90, 200, 30, 2, 400));
  ASSERT_TRUE(CreateListView(50, 0, 130, 300, 100, "Address", 70, ListFullRowSelect));
  AddListColumn(50, 1, "Device", 150);
  // A newline in the item text separates the columns: this row gets "&H68" in column 0 and
  // "DS3231" in column 1. Row and column numbers start at 0, so "LM75" is read back below as row
  // 1, column 1.
  AddControlItem(50, -1, "&H68\nDS3231");
  AddControlItem(50, -1, "&H48\nLM75");
  Drain();

  SetControlFocus(23);
  QTest::keyClicks(W(23), "ab");
  auto ev = Drain();
  // Two typed keys give two Change events; text changes are not merged the way timer ticks are.
  EXPECT_EQ(CountControlEvents(ev, 23, ControlEventType::Change), 2);
  EXPECT_EQ(GetControlText(23), "ab");

  QTest::mouseClick(W(21), Qt::LeftButton);
  ev = Drain();
  EXPECT_EQ(CountControlEvents(ev, 21, ControlEventType::Change), 1);
  EXPECT_EQ(GetControlState(21), 1);

  SetControlFocus(102);
  QTest::keyClick(W(102), Qt::Key_Right);
  ev = Drain();
  EXPECT_EQ(CountControlEvents(ev, 102, ControlEventType::Change), 1);
  // The track bar runs from 2 to 400 and starts at its minimum, so one step to the right gives 3.
  EXPECT_EQ(GetControlState(102), 3);

  auto* tree = static_cast<QTreeWidget*>(W(50));
  // visualItemRect answers in viewport coordinates, so the click must go to the viewport and not
  // to the tree widget around it. One click on an unselected row gives two events, Change for the
  // new selection and LeftClick for the click itself.
  QRect r = tree->visualItemRect(tree->topLevelItem(1));
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, r.center());
  ev = Drain();
  EXPECT_EQ(CountControlEvents(ev, 50, ControlEventType::Change), 1);
  EXPECT_EQ(CountControlEvents(ev, 50, ControlEventType::LeftClick), 1);
  EXPECT_EQ(GetControlState(50), 1);
  EXPECT_EQ(GetControlItemText(50, 1, 1), "LM75");
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, r.center());
  ev = Drain();
  EXPECT_EQ(CountControlEvents(ev, 50, ControlEventType::LeftDoubleClick), 1);

  // The combo box reports a choice made by the user.
  auto* combo = static_cast<QComboBox*>(W(273));
  // Qt raises activated when the user picks an entry, not when the program sets the index.
  // Emitting it directly spares the test from opening the drop-down list; the current index does
  // not move, so only the event is checked.
  emit combo->activated(1);
  ev = Drain();
  EXPECT_EQ(CountControlEvents(ev, 273, ControlEventType::Change), 1);
}

// Changes the program makes itself must never come back as events.
TEST_F(Platform, SettersProduceNoEvents) {
  OpenShown(1);
  ASSERT_TRUE(CreateStringField(23, 0, 0, 200, 22, ""));
  ASSERT_TRUE(CreateTextEditor(18, 0, 30, 200, 100));
  ASSERT_TRUE(CreateCheckBox(24, 0, 140, 150, 20, "Monitor"));
  ASSERT_TRUE(CreateComboBox(113, 0, 170, 200, 24, ComboEditable));
  ASSERT_TRUE(CreateComboBox(117, 0, 200, 200, 24));
  ASSERT_TRUE(CreateTrackBar(170, 0, 230, 200, 30, -220, 500));
  ASSERT_TRUE(CreateListView(8, 210, 0, 180, 200, "Name", 80));
  ASSERT_TRUE(CreateButton(114, 210, 210, 60, 24, "Run", ButtonToggle));
  ASSERT_TRUE(CreatePanel(300, 0, 0, 10, 10));
  // Each AddPanelTab is paired with a CloseControlList, so that controls created later do not land
  // inside the tab.
  AddPanelTab(300, "One");
  CloseControlList();
  AddPanelTab(300, "Two");
  CloseControlList();
  Drain();

  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // The cases run in order and build on one another: "hello" and then "!" make the "hello!"
  // expected at the end. Reordering or removing a case changes the final values checked after the
  // loop.
  std::vector<Case> cases = {
      {"field text", [] { SetControlText(23, "hello"); }},
      {"field append", [] { AppendControlText(23, "!"); }},
      {"editor text", [] { SetControlText(18, "line 1\r\nline 2"); }},
      {"editor append", [] { AppendControlText(18, "\nline 3"); }},
      {"editor trim", [] { RemoveFirstTextLines(18, 1); }},
      {"check box", [] { SetControlState(24, 1); }},
      {"editable combo text", [] { SetControlText(113, "PRINT 1"); }},
      {"editable combo items", [] {
         AddControlItem(113, 0, "? MM.VER");
         ClearControlItems(113);
       }},
      {"combo refill and choice", [] {
         ClearControlItems(117);
         AddControlItem(117, -1, "");
         AddControlItem(117, -1, "A");
         SetControlState(117, 1);
       }},
      {"track bar", [] { SetControlState(170, 86); }},
      {"track bar range", [] { SetControlAttribute(170, ControlAttribute::Maximum, 10); }},
      {"list refill and selection", [] {
         ClearControlItems(8);
         AddControlItem(8, -1, "A");
         AddControlItem(8, -1, "B");
         SetControlState(8, 1);
         SetControlItemText(8, 0, "C");
         SetControlItemState(8, 0, 1);
         RemoveControlItem(8, 1);
       }},
      {"toggle button", [] { SetControlState(114, 1); }},
      {"panel tab", [] { SetControlState(300, 1); }},
  };
  for (const Case& c : cases) {
    // Emptying the queue after each case, not once at the end, pins a stray event to the setter
    // that caused it.
    c.change();
    EXPECT_TRUE(Drain().empty()) << c.what;
  }
  EXPECT_EQ(GetControlText(23), "hello!");
  EXPECT_EQ(GetControlText(18), "line 2\nline 3");
  EXPECT_EQ(TextLineCount(18), 2);
  // Clearing the items of an editable combo box leaves the text in its edit field alone: "PRINT 1"
  // was set before the items were added and cleared.
  EXPECT_EQ(GetControlText(113), "PRINT 1");
  EXPECT_EQ(GetControlState(117), 1);
  // The bar stood at 86 when its maximum was lowered to 10, so the value was pulled down to the
  // new limit, and that without an event.
  EXPECT_EQ(GetControlState(170), 10);
  // Row 1 was chosen and then removed. What remains is the former "A", renamed "C", as row 0, and
  // that is also the state the list reports.
  EXPECT_EQ(GetControlState(8), 0);
  EXPECT_EQ(GetControlItemText(8, 0), "C");
  EXPECT_EQ(GetControlState(300), 1);
}

TEST_F(Platform, ShortcutsWinOverTheFocusedControl) {
  OpenShown(0);
  ASSERT_TRUE(CreateStringField(23, 0, 0, 200, 22, "abc"));
  AddKeyboardShortcut(0, KeyF5, 107);
  // A shortcut is a key code combined with modifier bits, and the whole combination has to match:
  // F5 alone gives 107 while Shift+F5 gives 143.
  AddKeyboardShortcut(0, KeyF5 | ModShift, 143);
  AddKeyboardShortcut(0, 'C' | ModControl, 149);
  AddKeyboardShortcut(0, KeyReturn, 154);
  SetControlFocus(23);
  Drain();

  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int menu;
  };
  // The last case sends the keypad's Enter, which Qt reports as a different key from Return; both
  // must reach the one shortcut registered for KeyReturn.
  for (const Case& c : {Case{Qt::Key_F5, Qt::NoModifier, 107}, Case{Qt::Key_F5, Qt::ShiftModifier, 143},
                        Case{Qt::Key_C, Qt::ControlModifier, 149}, Case{Qt::Key_Return, Qt::NoModifier, 154},
                        Case{Qt::Key_Enter, Qt::KeypadModifier, 154}}) {
    QTest::keyClick(W(23), c.key, c.mods);
    auto ev = Drain();
    // Exactly one event also proves that the field stayed out of it, since a Change from the field
    // would make it two.
    ASSERT_EQ(ev.size(), 1u) << c.menu;
    EXPECT_EQ(ev[0].kind, EventKind::Menu);
    EXPECT_EQ(ev[0].menu, c.menu);
    EXPECT_EQ(ev[0].window, 0);
  }
  // The field never saw them; an unregistered key still reaches it.
  EXPECT_EQ(GetControlText(23), "abc");
  RemoveKeyboardShortcut(0, KeyReturn);
  QTest::keyClick(W(23), Qt::Key_X);
  EXPECT_EQ(GetControlText(23), "abcx");
  QTest::keyClick(W(23), Qt::Key_Return);
  for (const Event& e : Drain()) EXPECT_NE(e.kind, EventKind::Menu);

  // Keys held down, for KEYDOWN.
  QTest::keyPress(W(23), Qt::Key_A);
  QTest::keyPress(W(23), Qt::Key_Up);
  // Held keys are listed in the order they were pressed, and a letter by its capital code whether
  // or not Shift is down.
  EXPECT_EQ(HeldKeys(), (std::vector<int>{'A', KeyUp}));
  QTest::keyRelease(W(23), Qt::Key_A);
  EXPECT_EQ(HeldKeys(), (std::vector<int>{KeyUp}));
  QTest::keyRelease(W(23), Qt::Key_Up);
  EXPECT_TRUE(HeldKeys().empty());
}

// A window's key capture takes the keys its test says yes to, before the
// shortcuts and the focused control (Tab moves no focus); the keys it
// declines go on as before, and an empty test ends the capture.
TEST_F(Platform, KeyCaptureTakesKeysBeforeShortcutsAndControls) {
  OpenShown(0);
  ASSERT_TRUE(CreateStringField(23, 0, 0, 200, 22, "abc"));
  ASSERT_TRUE(CreateStringField(24, 0, 30, 200, 22, ""));
  AddKeyboardShortcut(0, KeyF5, 107);
  AddKeyboardShortcut(0, KeyF2, 198);
  std::vector<std::pair<int, std::string>> asked;
  // The low 16 bits hold the key and the modifiers sit above them, so masking declines F5 with or
  // without Shift. Anything with Ctrl is declined too, as is a press with neither code nor text. A
  // comma has code 0 but the text ",", so it is taken. The lambda keeps a reference to asked,
  // which must therefore outlive the capture; the capture is ended further down in this test.
  SetKeyCapture(0, [&asked](int key, const std::string& text) {
    asked.push_back({key, text});
    return (key & 0xFFFF) != KeyF5 && !(key & ModControl) && (key != 0 || !text.empty());
  });
  SetControlFocus(23);
  Drain();

  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int code;
  };
  // F2 also has a shortcut, 198, yet must arrive as a Key event, because the capture is asked
  // first. Shift+Tab, which Qt delivers as Backtab, is reported as KeyTab with ModShift.
  for (const Case& c : {Case{Qt::Key_X, Qt::NoModifier, 'X'}, Case{Qt::Key_Up, Qt::NoModifier, KeyUp},
                        Case{Qt::Key_Tab, Qt::NoModifier, KeyTab}, Case{Qt::Key_Backtab, Qt::ShiftModifier, KeyTab | ModShift},
                        Case{Qt::Key_F2, Qt::NoModifier, KeyF2}, Case{Qt::Key_Comma, Qt::NoModifier, 0}}) {
    QTest::keyClick(W(23), c.key, c.mods);
    auto ev = Drain();
    ASSERT_EQ(ev.size(), 1u) << c.code;
    EXPECT_EQ(ev[0].kind, EventKind::Key);
    EXPECT_EQ(ev[0].window, 0);
    EXPECT_EQ(ev[0].key, c.code);
    // Field 24 exists so that Tab would have somewhere to go; focus staying on 23 shows that the
    // capture swallowed the key.
    EXPECT_EQ(GetFocusControl(), 23) << c.code;
  }
  EXPECT_EQ(asked[0], (std::pair<int, std::string>{'X', "x"}));
  EXPECT_EQ(GetControlText(23), "abc");
  // Declined: the shortcut and the control get theirs.
  QTest::keyClick(W(23), Qt::Key_F5);
  auto ev = Drain();
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].kind, EventKind::Menu);
  EXPECT_EQ(ev[0].menu, 107);
  QTest::keyClick(W(23), Qt::Key_A, Qt::ControlModifier);  // select all, no event
  EXPECT_TRUE(Drain().empty());
  // Ended.
  SetKeyCapture(0, nullptr);
  // Ctrl+A has just selected the whole text, so typing now would replace it. End drops the
  // selection first and y is appended, giving "abcy".
  QTest::keyClick(W(23), Qt::Key_End);
  QTest::keyClick(W(23), Qt::Key_Y);
  EXPECT_EQ(GetControlText(23), "abcy");
  for (const Event& e : Drain()) EXPECT_NE(e.kind, EventKind::Key);
}

TEST_F(Platform, MenusToolbarsAndStatusBar) {
  OpenShown(0, 600, 400);
  ASSERT_TRUE(CreateMenuBar(0, 0));
  MenuTitle("&View");
  MenuItem(106, "&Console\tCtrl+K", MenuCheckable);
  // Items added up to CloseSubMenu go into the submenu. HasMenuItem(0, 601) below is true, so the
  // lookup by number reaches into submenus as well.
  OpenSubMenu("M&odules");
  MenuItem(601, "&Serial Terminal");
  CloseSubMenu();
  MenuSeparator();
  MenuItem(117, "&Pins In Use");
  ASSERT_TRUE(CreatePopupMenu(3));
  // CreatePopupMenu makes the pop-up the menu being built, so this item belongs to pop-up 3 and
  // the bar of window 0 does not know 163.
  MenuItem(163, "Copy Selected Text\tCtrl+C");
  EXPECT_TRUE(HasMenuItem(0, 601));
  EXPECT_FALSE(HasMenuItem(0, 163));
  SetMenuItemChecked(0, 117, true);
  EXPECT_TRUE(GetMenuItemChecked(0, 117));
  EXPECT_FALSE(GetMenuItemChecked(0, 106));
  DisableMenuItem(0, 106, true);

  // Choosing an item posts its number with the window; ticking posts nothing.
  Drain();
  QAction* pins = nullptr;
  // The test looks the action up by its text, which still contains the "&" marking the access key,
  // and triggers it as a user's click would.
  for (QAction* a : detail::WindowWidget(0)->findChildren<QAction*>())
    if (a->text() == "&Pins In Use") pins = a;
  ASSERT_NE(pins, nullptr);
  pins->trigger();
  auto ev = Drain();
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].kind, EventKind::Menu);
  EXPECT_EQ(ev[0].menu, 117);
  EXPECT_EQ(ev[0].window, 0);

  // Building the menu bar again keeps the client area's size.
  int h = WindowHeight(0);
  ASSERT_TRUE(CreateMenuBar(0, 0));
  MenuTitle("&File");
  MenuItem(100, "&New");
  EXPECT_EQ(WindowHeight(0), h);
  // The second CreateMenuBar replaced the first, so the old bar's items are gone and only those
  // added since can be found.
  EXPECT_FALSE(HasMenuItem(0, 117));

  ASSERT_TRUE(CreateImage(1, 24, 24, Rgb(255, 255, 255)));
  ASSERT_TRUE(CreateToolBar(0, 0));
  ToolBarButton(107, 1, "Run");
  ToolBarButton(113, 1, "Trace", ToolBarToggle);
  ToolBarToolTip(0, 107, "Run, or continue after Pause (F5)");
  EXPECT_GT(ToolBarHeight(0), 24);
  SetToolBarButtonState(0, 113, true);
  EXPECT_TRUE(GetToolBarButtonState(0, 113));
  EXPECT_TRUE(Drain().empty());
  auto* tb = detail::WindowWidget(0)->findChild<QToolBar*>();
  ASSERT_NE(tb, nullptr);
  tb->actions().front()->trigger();
  ev = Drain();
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].menu, 107);

  ASSERT_TRUE(CreateStatusBar(0, 0));
  AddStatusBarField(0, 450);
  AddStatusBarField(0, -1);
  SetStatusBarText(0, 0, "Stopped");
  EXPECT_EQ(GetStatusBarText(0, 0), "Stopped");
  // Reading a field that does not exist gives an empty text instead of failing; the bar has only
  // fields 0 and 1.
  EXPECT_EQ(GetStatusBarText(0, 5), "");
  EXPECT_GT(StatusBarHeight(0), 0);
}

// A toolbar covers the top of its window's client area at its full height:
// at once in a window on the screen, from its show in one built hidden.
TEST_F(Platform, AToolbarTakesItsFullHeightByTheTimeItsWindowShows) {
  for (bool hidden : {true, false}) {
    SCOPED_TRACE(hidden ? "built hidden" : "built shown");
    ASSERT_TRUE(OpenWindow(0, 10, 10, 400, 300, "Bar", WindowResizable | (hidden ? WindowHidden : 0u)));
    ASSERT_TRUE(CreateImage(1, 24, 24, Rgb(255, 255, 255)));
    ASSERT_TRUE(CreateToolBar(0, 0));
    for (const char* text : {"New", "Open", "Step Over"}) ToolBarButton(100, 1, text);
    if (hidden) ShowWindow(0, true);
    auto* w = detail::WindowWidget(0);
    auto* tb = w->findChild<QToolBar*>();
    ASSERT_NE(tb, nullptr);
    // The test runs no event loop of its own before this check, so the layout must already be
    // finished when the calls above return. A layout left for a later event would still show an
    // old size here.
    EXPECT_EQ(tb->geometry(), QRect(0, 0, w->client()->width(), ToolBarHeight(0)));
    EXPECT_GT(ToolBarHeight(0), 24);
    CloseWindow(0);
  }
}

TEST_F(Platform, TimerMoveResizeAndMouseMovesAreMerged) {
  OpenShown(0);
  AddWindowTimer(0, 1, 5);
  QTest::qWait(80);  // several ticks, nobody reading
  // Removing the timer before reading stops further ticks from mixing in. A tick every 5 ms over
  // 80 ms makes up to about 16, and they must leave a single event, which stays in the queue
  // although its timer is gone.
  RemoveWindowTimer(0, 1);
  int timers = 0;
  for (;;) {
    Event e = WaitEvent(0);
    if (e.kind == EventKind::None) break;
    if (e.kind == EventKind::Timer) {
      ++timers;
      EXPECT_EQ(e.window, 0);
      EXPECT_EQ(e.timer, 1);
    }
  }
  EXPECT_EQ(timers, 1);

  Event resized;
  resized.kind = EventKind::WindowResized;
  resized.window = 0;
  PostEvent(resized);
  PostEvent(resized);
  resized.window = 1;
  PostEvent(resized);
  // The loop above emptied the queue, so the count is exact: the two posts for window 0 became
  // one, and the post for window 1 stays apart because merging goes by window.
  EXPECT_EQ(PendingEventCount(), 2);
  FlushEvents();

  // The program's own moves and sizes are quiet.
  ResizeWindow(0, 20, 30, 500, 350);
  EXPECT_EQ(WindowWidth(0), 500);
  EXPECT_EQ(WindowHeight(0), 350);
  // Read directly and not through Drain(), which would drop the very WindowResized events this
  // loop looks for.
  for (Event e = WaitEvent(0); e.kind != EventKind::None; e = WaitEvent(0)) {
    EXPECT_NE(e.kind, EventKind::WindowResized);
  }

  ASSERT_TRUE(CreateCanvas(15, 0, 0, 200, 100));
  QTest::mouseMove(W(15), QPoint(10, 10));
  QTest::mouseMove(W(15), QPoint(40, 30));
  int moves = 0;
  for (const Event& e : Drain()) {
    if (e.kind == EventKind::Control && e.type == ControlEventType::MouseMove) {
      ++moves;
      EXPECT_EQ(e.x, 40);
      EXPECT_EQ(e.y, 30);
    }
  }
  // At most one move may remain, and it has to carry the last position, 40,30. The limit also
  // accepts none, so the test does not depend on the platform delivering simulated moves.
  EXPECT_LE(moves, 1);
}

TEST_F(Platform, CloseBoxAsksAndKeepsTheWindow) {
  OpenShown(26);
  // close() takes the same path through Qt as the close box. The request only becomes an event;
  // the window stays open and visible until the program calls CloseWindow.
  detail::WindowWidget(26)->close();
  auto ev = Drain();
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].kind, EventKind::CloseWindow);
  EXPECT_EQ(ev[0].window, 26);
  EXPECT_TRUE(IsWindow(26));
  EXPECT_TRUE(IsWindowVisible(26));
}

// Waits nest: a handler may wait again (message box, a stop inside a
// FUNCTION), even from inside Qt's own event handling; deferred deletes are
// flushed without exec().
TEST_F(Platform, NestedWaitsAndDeferredDeletes) {
  OpenShown(0);
  ASSERT_TRUE(CreateButton(1, 0, 0, 60, 24, "One"));
  ASSERT_TRUE(CreateButton(2, 70, 0, 60, 24, "Two"));
  Drain();

  int innerControl = -1;
  QPointer<QObject> doomed = new QObject();
  // The order is the point here: the outer wait runs this handler, whose inner wait takes the
  // click on button 2. The handler then clicks button 1, and that event is left for the outer
  // wait. Each wait must get its own click and neither may swallow the other's.
  QTimer::singleShot(10, [&] {
    // Inside the outer wait's processing: wait for a second click.
    QTimer::singleShot(10, [] { QTest::mouseClick(detail::ControlWidget(2), Qt::LeftButton); });
    doomed->deleteLater();
    Event inner;
    // Ends on None as well as on the click, so that a lost click fails the checks after 2 seconds
    // instead of hanging the test.
    do inner = WaitEvent(2000);
    while (inner.kind != EventKind::None && (inner.kind != EventKind::Control || inner.type != ControlEventType::Change));
    innerControl = inner.control;
    QTest::mouseClick(detail::ControlWidget(1), Qt::LeftButton);
  });
  Event outer;
  do outer = WaitEvent(2000);
  while (outer.kind != EventKind::None && (outer.kind != EventKind::Control || outer.type != ControlEventType::Change));
  EXPECT_EQ(innerControl, 2);
  EXPECT_EQ(outer.control, 1);
  // A QPointer turns null when its object is destroyed, so this shows that the deleteLater was
  // carried out during the waits and is not still pending.
  EXPECT_TRUE(doomed.isNull());
  Drain();

  // A plain nested wait from a handler (no Qt frame in between).
  Event first;
  first.kind = EventKind::Menu;
  first.menu = 211;
  PostEvent(first);
  Event got = WaitEvent(0);
  ASSERT_EQ(got.menu, 211);
  QTimer::singleShot(5, [] { QTest::mouseClick(detail::ControlWidget(2), Qt::LeftButton); });
  Event nested;
  do nested = WaitEvent(-1);
  while (nested.kind != EventKind::Control || nested.type != ControlEventType::Change);
  EXPECT_EQ(nested.control, 2);
}

TEST_F(Platform, SplitterPositionsAndPanes) {
  OpenShown(0, 600, 400);
  ASSERT_TRUE(CreateContainer(0, 0, 0, 10, 10));
  ASSERT_TRUE(CreateContainer(2, 0, 0, 10, 10));
  ASSERT_TRUE(CreateContainer(3, 0, 0, 10, 10));
  // Splitter 6 divides containers 2 and 3 and is itself the second side of splitter 4, so it must
  // exist before 4 is created. The 10 by 10 sizes are only placeholders, as the splitters size
  // their sides.
  ASSERT_TRUE(CreateSplitter(6, 0, 0, 10, 10, 2, 3, SplitterVertical));
  ASSERT_TRUE(CreateSplitter(4, 8, 40, 584, 340, 0, 6));
  QTest::qWait(5);
  SetControlState(4, 238);
  EXPECT_EQ(GetControlState(4), 238);
  SetControlState(6, 100);
  EXPECT_EQ(GetControlState(6), 100);
  // All the way down: the first side fills the splitter.
  SetControlState(4, ControlHeight(4));
  // The splitter is created 340 high, so the position must come out at 330 or more; the allowance
  // of 10 leaves room for the dividing bar.
  EXPECT_GE(GetControlState(4), ControlHeight(4) - 10);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(Platform, ImagesCanvasesAndDrawing) {
  ASSERT_TRUE(CreateImage(7, 20, 10, Rgb(0, 0, 255)));
  EXPECT_EQ(ImageWidth(7), 20);
  ASSERT_TRUE(StartDrawingImage(7));
  DrawBox(0, 0, 5, 5, uint32_t(Rgb(255, 0, 0)));
  Plot(10, 5, uint32_t(Rgb(0, 255, 0)));
  EXPECT_EQ(Point(2, 2), uint32_t(Rgb(255, 0, 0)));
  EXPECT_EQ(Point(10, 5), uint32_t(Rgb(0, 255, 0)));
  EXPECT_EQ(Point(15, 8), uint32_t(Rgb(0, 0, 255)));
  StopDrawing();
  int stride = 0;
  uint32_t* px = ImagePixels(7, &stride);
  ASSERT_NE(px, nullptr);
  // Pixel 0 lies in the red box, which covers 0 to 4 both ways. The mask removes the alpha byte,
  // so only the colour is compared.
  EXPECT_EQ(px[0] & 0xFFFFFF, 0xFF0000u);  // 0xAARRGGBB in memory

  auto dir = std::filesystem::temp_directory_path() / "vantrel_platform_test";
  std::filesystem::create_directories(dir);
  std::string bmp = (dir / "pic.bmp").string();
  ASSERT_TRUE(SaveImageFile(7, bmp, ImageFormat::Bmp));
  ASSERT_TRUE(LoadImageFile(8, bmp));
  EXPECT_EQ(ImageWidth(8), 20);
  ASSERT_TRUE(StartDrawingImage(8));
  EXPECT_EQ(Point(2, 2), uint32_t(Rgb(255, 0, 0)));
  StopDrawing();
  EXPECT_FALSE(LoadImageFile(9, (dir / "missing.png").string()));
  const char junk[] = "not a picture";
  EXPECT_FALSE(CatchImage(9, junk, sizeof junk));
  // A failed load must leave nothing behind under its number, so 9 is still free after both
  // attempts. An image with no width is refused as well.
  EXPECT_FALSE(IsImage(9));
  EXPECT_FALSE(CreateImage(9, 0, 10));
  std::filesystem::remove_all(dir);

  OpenShown(25);
  ASSERT_TRUE(CreateCanvas(15, 0, 0, 100, 80));
  ASSERT_TRUE(StartDrawingCanvas(15));
  EXPECT_EQ(DrawingWidth(), 100);
  DrawBox(0, 0, 100, 80, uint32_t(Rgb(10, 20, 30)));
  MovePathCursor(10, 10);
  AddPathLine(50, 10);
  AddPathLine(50, 50);
  ClosePathSegment();
  FillPath(uint32_t(Rgb(200, 0, 0)));
  // The path is the triangle 10,10 to 50,10 to 50,50, whose slanted side is the line where x
  // equals y. Point 45,15 lies above that line and so inside the filled area.
  EXPECT_EQ(Point(45, 15), uint32_t(Rgb(200, 0, 0)));
  LoadFont(1, "Segoe UI", 9, FontBold);
  DrawingFont(1);
  EXPECT_GT(DrawText(0, 60, "Hi", uint32_t(Rgb(255, 255, 255))), 0);
  StopDrawing();
  // Freeing the canvas mid-drawing must not leave a dangling painter.
  ASSERT_TRUE(StartDrawingCanvas(15));
  FreeControl(15);
  DrawBox(0, 0, 5, 5, uint32_t(Rgb(1, 2, 3)));
  StopDrawing();
  // Text can be measured without a drawing being open, since the font is given by number.
  EXPECT_GT(FontTextWidth(1, "Continue"), FontTextWidth(1, "Go"));
}

// A family that is not installed, asked for by its installed stand-in,
// draws with the same face as by its own name; an installed family, or one
// with no stand-in, is asked for by its own name.
TEST_F(Platform, InstalledStandInDrawsAsTheMissingFamily) {
  for (const char* missing : {"Segoe UI", "Consolas"}) {
    if (FontFamilyInstalled(missing)) continue;
    const std::string standIn = InstalledFontFamily(missing);
    EXPECT_TRUE(FontFamilyInstalled(standIn)) << missing;
    LoadFont(1, missing, 9);
    LoadFont(2, standIn, 9);
    // QFontInfo names the face Qt really chose, whereas the QFont would only repeat the family
    // asked for. Widths and heights are compared too, because layouts are measured with them.
    EXPECT_EQ(QFontInfo(detail::S().fonts[1]).family(), QFontInfo(detail::S().fonts[2]).family()) << missing;
    EXPECT_EQ(FontTextWidth(1, "GP28 ADC2 3.30V"), FontTextWidth(2, "GP28 ADC2 3.30V")) << missing;
    EXPECT_EQ(FontTextHeight(1, "Ay"), FontTextHeight(2, "Ay")) << missing;
  }
  const std::string fixed = SystemFixedFontName();
  // The guard is needed because the system's fixed font may go by a name that is not itself an
  // installed family.
  if (FontFamilyInstalled(fixed)) {
    EXPECT_EQ(InstalledFontFamily(fixed), fixed);
  }
  EXPECT_EQ(InstalledFontFamily("No Such Family 7f3a"), "No Such Family 7f3a");
  FreeFont(1);
  FreeFont(2);
}

// The message box disables the main window while it is up: the box, which
// the main window owns, must stay usable, and the main window's keys idle.
TEST_F(Platform, DisabledOwnerKeepsOwnedWindowsUsable) {
  OpenShown(0);
  ASSERT_TRUE(CreateStringField(23, 0, 0, 100, 22, ""));
  AddKeyboardShortcut(0, KeyF5, 107);
  ASSERT_TRUE(OpenWindow(99, 0, 0, 300, 120, "Vantrel", WindowDialog | WindowCentreParent, 0));
  ASSERT_TRUE(CreateButton(9001, 10, 10, 96, 30, "OK"));
  DisableWindow(0, true);
  EXPECT_FALSE(IsControlDisabled(9001));
  // Asks the Qt widget as well as the platform's own record, since disabling the owner could reach
  // an owned window through Qt alone.
  EXPECT_TRUE(detail::ControlWidget(9001)->isEnabled());
  EXPECT_FALSE(detail::ControlWidget(23)->isEnabled());
  Drain();
  QTest::keyClick(detail::WindowWidget(0), Qt::Key_F5);
  QTest::mouseClick(W(9001), Qt::LeftButton);
  auto ev = Drain();
  // F5 was sent to the disabled window and has a shortcut, so a second event here would mean that
  // the shortcut still fired.
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].control, 9001);
  EXPECT_EQ(ev[0].window, 99);
  DisableWindow(0, false);
  EXPECT_TRUE(detail::ControlWidget(23)->isEnabled());
}

TEST_F(Platform, DroppedFilesArriveAsOneEvent) {
  OpenShown(0);
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile("/tmp/a.bas"), QUrl::fromLocalFile("/tmp/b.bas")});
  QWidget* top = detail::WindowWidget(0);
  QDropEvent refused(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(top, &refused);
  EXPECT_TRUE(Drain().empty());  // drops are off until enabled
  EnableWindowDrop(0, true);
  // In a real drag Qt delivers a drop only after the window has accepted the drag entering it, so
  // the acceptance is checked separately from the drop.
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(top, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(top, &drop);
  auto ev = Drain();
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].kind, EventKind::FilesDropped);
  EXPECT_EQ(ev[0].window, 0);
  // The file URLs arrive as plain local paths, joined by newlines in the order given, with none
  // after the last.
  EXPECT_EQ(ev[0].text, "/tmp/a.bas\n/tmp/b.bas");
}

TEST_F(Platform, PopupMenusLinksAndFocus) {
  OpenShown(26);
  ASSERT_TRUE(CreateComboBox(113, 72, 2, 400, 24, ComboEditable));
  ASSERT_TRUE(CreateButton(114, 480, 2, 66, 24, "Run"));
  ASSERT_TRUE(CreateHtmlView(265, 0, 40, 300, 200));
  SetHtml(265, "<a href=\"http://192.168.1.50/index.html\">home</a>");
  Drain();

  // The command box reports getting and losing the focus, once each.
  SetControlFocus(113);
  EXPECT_EQ(GetFocusControl(), 113);
  SetControlFocus(114);
  std::vector<ControlEventType> focus;
  // Drain() leaves out focus events, so the queue is read directly. Other controls are ignored,
  // because button 114 may report its own focus.
  for (Event e = WaitEvent(0); e.kind != EventKind::None; e = WaitEvent(0))
    if (e.kind == EventKind::Control && e.control == 113) focus.push_back(e.type);
  EXPECT_EQ(focus, (std::vector<ControlEventType>{ControlEventType::Focus, ControlEventType::LostFocus}));

  // A pop-up menu item reports the window the menu was shown over.
  ASSERT_TRUE(CreatePopupMenu(4));
  MenuItem(206, "DS3231 real time clock  (&&H68)");
  MenuItem(207, "LM75 temperature sensor  (&&H48)");
  DisableMenuItem(4, 207, true);
  DisplayPopupMenu(4, 5);
  QMenu* popup = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) popup = m;
  ASSERT_NE(popup, nullptr);
  // A doubled "&&" is Qt's way of writing a literal "&" in a menu text; a single one would mark an
  // access key instead.
  EXPECT_EQ(popup->actions().at(0)->text(), "DS3231 real time clock  (&&H68)");
  EXPECT_FALSE(popup->actions().at(1)->isEnabled());
  popup->actions().at(0)->trigger();
  popup->hide();
  auto ev = Drain();
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].kind, EventKind::Menu);
  EXPECT_EQ(ev[0].menu, 206);
  // Window 5 is not open in this test: the number passed to DisplayPopupMenu is simply carried
  // through to the event.
  EXPECT_EQ(ev[0].window, 5);

  // A link in the page view is reported, not followed.
  auto* browser = static_cast<QTextBrowser*>(W(265));
  emit browser->anchorClicked(QUrl("http://192.168.1.50/index.html"));
  ev = Drain();
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].type, ControlEventType::LinkClicked);
  EXPECT_EQ(ev[0].text, "http://192.168.1.50/index.html");
  // The text of a page view is what the reader sees, so the link's markup is gone and only "home"
  // is left.
  EXPECT_EQ(GetControlText(265), "home");
}

TEST_F(Platform, ClipboardRoundTrip) {
  SetClipboardText("Deploy log\nline 2");
  EXPECT_EQ(GetClipboardText(), "Deploy log\nline 2");
}

}  // namespace

namespace {

// The Open and Save dialogs open large enough for their list: the file
// names and the Size column whole.
TEST_F(Platform, FileDialogsOpenLargeEnoughForTheirColumns) {
  namespace fs = std::filesystem;
  // The process number keeps test runs going on at the same time from sharing, or removing, each
  // other's folder.
  const fs::path dir = fs::temp_directory_path() / ("vantrel_dialog_size_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  { std::ofstream(dir / "a_long_program_name_for_the_placement.bas") << std::string(223, 'x'); }
  for (bool save : {false, true}) {
    QSize seen;
    int sizeColumn = 0, sizeText = 0;
    // The dialog is looked at once it is up (a loaded machine may take a
    // while to show it).
    QTimer poll;
    int waits = 0, settled = 0;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (dialog == nullptr || !dialog->isVisible()) return;
      // (The folder's files are read in the background; their columns are
      // fitted once the rows are there.)
      auto* view = dialog->findChild<QTreeView*>();
      // The counter rises only while the list is empty: 99 polls at 50 ms give the folder about 5
      // seconds to load, after which the check goes ahead regardless.
      if (view != nullptr && view->model()->rowCount(view->rootIndex()) == 0 && ++waits < 100) return;
      // Lets two more polls pass, about 100 ms, so that the columns can be fitted to the rows
      // before they are measured.
      if (view != nullptr && ++settled < 3) return;
      poll.stop();
      seen = dialog->size();
      // A dialog without a tree view has no Size column to measure; both numbers then stay 0 and
      // the last check holds.
      if (view != nullptr) {
        sizeColumn = view->header()->sectionSize(1);
        sizeText = view->fontMetrics().horizontalAdvance("223 bytes");
      }
      static_cast<QDialog*>(dialog)->reject();
    });
    // Must start before the requester is called, because that call blocks until the dialog closes.
    // The lambda runs inside it and ends it with reject(), which comes back as an empty name.
    poll.start();
    const std::string start = (dir / "x.bas").string();
    const std::string chosen = save ? SaveFileRequester("Save", start, "Programs (*.bas)|*.bas", 0)
                                    : OpenFileRequester("Open", start, "Programs (*.bas)|*.bas", 0);
    EXPECT_EQ(chosen, "");
    // 900 x 540, or nine tenths of a smaller screen.
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    // On a screen with 800 by 600 available the limits are 720 and 540; from 1000 by 600 upwards
    // the full 900 by 540 is required.
    EXPECT_GE(seen.width(), std::min(900, screen.width() * 9 / 10)) << save;
    EXPECT_GE(seen.height(), std::min(540, screen.height() * 9 / 10)) << save;
    EXPECT_GE(sizeColumn, sizeText) << save;
  }
  fs::remove_all(dir);
}

}  // namespace

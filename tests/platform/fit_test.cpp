// Windows, lists, status fields and save dialogs keep what they show in
// view: a window that grows stays on its screen, a list column or a status
// field never silently cuts its text, a save dialog proposes the name it was
// given, a pop-up menu opens under its button.
#include "platform/platform.h"
#include "platform/platform_internal.h"

#include <QFileDialog>
#include <QHelpEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <filesystem>
#include <gtest/gtest.h>

using namespace plat;

namespace {

class Fit : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InitPlatform());
    FlushEvents();
    ASSERT_TRUE(OpenWindow(0, 10, 10, 400, 300, "Main", WindowResizable));
  }
  void TearDown() override { ShutdownPlatform(); }

  static QRect Area() { return QGuiApplication::primaryScreen()->availableGeometry(); }
  static QRect Frame(int window) { return detail::WindowWidget(window)->frameGeometry(); }
};

// A window placed near the screen's lower right corner and then made larger
// is moved back onto the screen with its size; one larger than the screen
// keeps its size with its top-left corner (the title bar) on the screen.
TEST_F(Fit, AWindowThatGrowsStaysOnItsScreen) {
  const QRect area = Area();
  for (bool shown : {false, true}) {
    SCOPED_TRACE(shown ? "shown" : "hidden");
    ASSERT_TRUE(OpenWindow(15, 0, 0, 420, 70, "Display", WindowTool | WindowHidden, 0));
    if (shown) {
      ShowWindow(15, true);
      ASSERT_TRUE(QTest::qWaitForWindowExposed(detail::WindowWidget(15)));
    }
    ResizeWindow(15, area.right() - 500, area.bottom() - 200, kKeep, kKeep);
    ResizeWindow(15, kKeep, kKeep, area.width() / 2, area.height() / 2);
    EXPECT_EQ(WindowWidth(15), area.width() / 2);
    EXPECT_TRUE(area.contains(Frame(15))) << Frame(15).x() << "," << Frame(15).y();

    ResizeWindow(15, kKeep, kKeep, area.width() + 100, area.height() / 2);
    EXPECT_EQ(WindowWidth(15), area.width() + 100) << "a fixed size stays";
    EXPECT_EQ(Frame(15).left(), area.left());
    EXPECT_GE(Frame(15).top(), area.top());
    EXPECT_LE(Frame(15).bottom(), area.bottom());
  }
}

// Places given are places got, for a window never shown as for a shown one:
// the client area's top-left corner, never the frame's.
TEST_F(Fit, APlaceGivenIsThePlaceGot) {
  ASSERT_TRUE(OpenWindow(25, 0, 0, 300, 200, "Side", WindowTool | WindowHidden, 0));
  ResizeWindow(25, 120, 90, kKeep, kKeep);
  EXPECT_EQ(WindowX(25), 120);
  EXPECT_EQ(WindowY(25), 90);
  ShowWindow(25, true);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(detail::WindowWidget(25)));
  EXPECT_EQ(WindowX(25), 120);
  EXPECT_EQ(WindowY(25), 90);
  const QRect client = detail::WindowWidget(25)->geometry();
  EXPECT_EQ(client.topLeft(), QPoint(120, 90));
  EXPECT_NE(Frame(25).topLeft(), client.topLeft()) << "the test platform draws frames";
}

// KeepWindowOnScreen makes a resizable window that is larger than its
// screen small enough, and leaves a window that fits where it is.
TEST_F(Fit, KeepWindowOnScreenShrinksOnlyWhatDoesNotFit) {
  const QRect area = Area();
  ResizeWindow(0, 30, 40, 300, 200);
  KeepWindowOnScreen(0);
  EXPECT_EQ(WindowX(0), 30);
  EXPECT_EQ(WindowY(0), 40);
  EXPECT_EQ(WindowWidth(0), 300);

  ResizeWindow(0, kKeep, kKeep, 400, 100000);
  KeepWindowOnScreen(0);
  EXPECT_TRUE(area.contains(Frame(0))) << Frame(0).height();
  EXPECT_EQ(WindowWidth(0), 400);
}

// A list made to fit its columns widens a column to its header and cells;
// in any list, a cell its column cuts shows its whole text as a tip.
TEST_F(Fit, ListColumnsFitOrShowTheirTextAsATip) {
  ShowWindow(0, true);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(detail::WindowWidget(0)));
  const std::string longText = "CAMERA XLK and a good deal more text";
  ASSERT_TRUE(CreateListView(17, 0, 0, 380, 120, "GP", 55, ListFullRowSelect | ListFitColumns));
  AddListColumn(17, 1, "Mode of the pin in use", 20);
  AddControlItem(17, -1, "GP0\n" + longText);
  auto* fitted = static_cast<QTreeWidget*>(detail::ControlWidget(17));
  const QFontMetrics fm(fitted->font());
  EXPECT_GE(fitted->columnWidth(1), fm.horizontalAdvance(QString::fromStdString(longText)));
  EXPECT_GE(fitted->columnWidth(1), fm.horizontalAdvance("Mode of the pin in use"));
  SetControlItemText(17, 0, longText + longText, 1);
  EXPECT_GE(fitted->columnWidth(1), fm.horizontalAdvance(QString::fromStdString(longText + longText)));
  EXPECT_EQ(fitted->columnWidth(0), 55) << "a column is never narrowed";

  ASSERT_TRUE(CreateListView(18, 0, 130, 180, 120, "Kind", 60, ListFullRowSelect));
  AddControlItem(18, -1, "Reserved words (commands)");
  AddControlItem(18, -1, "Pin");
  auto* plain = static_cast<QTreeWidget*>(detail::ControlWidget(18));
  EXPECT_EQ(plain->columnWidth(0), 60);
  auto tipOver = [&](int row) {
    const QRect cell = plain->visualRect(plain->model()->index(row, 0));
    QHelpEvent help(QEvent::ToolTip, cell.center(), plain->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(plain->viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
  };
  EXPECT_EQ(tipOver(1), "") << "a whole text needs no tip";
  EXPECT_EQ(tipOver(0), "Reserved words (commands)");
}

// A column widened to its text may reach past the list's edge: a cell cut
// there shows its whole text as a tip too, one that shows whole does not.
TEST_F(Fit, ACellPastTheListsEdgeShowsItsTextAsATip) {
  ShowWindow(0, true);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(detail::WindowWidget(0)));
  const std::string longText = "started: watch it in the console (Monitor real-world device)";
  ASSERT_TRUE(CreateListView(19, 0, 0, 260, 120, "Step", 150, ListFullRowSelect | ListFitColumns));
  AddListColumn(19, 1, "Result", 100);
  AddControlItem(19, -1, "1. Connect\nOK");
  AddControlItem(19, -1, "2. Run\n" + longText);
  auto* list = static_cast<QTreeWidget*>(detail::ControlWidget(19));
  ASSERT_GT(list->columnViewportPosition(1) + list->columnWidth(1), list->viewport()->width());
  auto tipOver = [&](int row) {
    const QRect cell = list->visualRect(list->model()->index(row, 1)).intersected(list->viewport()->rect());
    QHelpEvent help(QEvent::ToolTip, cell.center(), list->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(list->viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
  };
  EXPECT_EQ(tipOver(0), "");
  EXPECT_EQ(tipOver(1), longText);
}

// A fixed status field too narrow for its text shows it cut with "..." and
// the whole text as its tip; the text read back is the whole text.
TEST_F(Fit, AStatusFieldTooNarrowGivesItsTextAsATip) {
  ASSERT_TRUE(CreateStatusBar(1, 0));
  AddStatusBarField(1, 120);
  AddStatusBarField(1, -1);
  ShowWindow(0, true);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(detail::WindowWidget(0)));
  const std::string longText = "Type a program or open a .bas file (File > Open, drag and drop, or command line).";
  SetStatusBarText(1, 0, longText);
  EXPECT_EQ(GetStatusBarText(1, 0), longText);
  QLabel* field = detail::S().statusBars[1].fields[0];
  EXPECT_EQ(field->toolTip().toStdString(), longText);
  SetStatusBarText(1, 0, "Ready");
  EXPECT_EQ(field->toolTip().toStdString(), "");
}

// The save dialog proposes the name it was given, whichever filter starts
// chosen ("*.*" once made it propose a.* for a.bas), and gives it back.
TEST_F(Fit, SaveDialogKeepsTheProposedName) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vantrel_fit_save";
  std::filesystem::create_directories(dir);
  const std::string start = (dir / "a.bas").string();
  struct Case {
    const char* pattern;
    int index;
  } cases[] = {
      {"All files (*.*)|*.*", 0},
      {"MMBasic programs (*.bas)|*.bas|All files (*.*)|*.*", 1},
      {"MMBasic programs (*.bas)|*.bas|All files (*.*)|*.*", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " " + std::to_string(c.index));
    QString proposed;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      answer.stop();
      if (!dialog->selectedFiles().isEmpty()) proposed = QFileInfo(dialog->selectedFiles().first()).fileName();
      QMetaObject::invokeMethod(dialog, "accept");
    });
    answer.start(20);
    const std::string chosen = SaveFileRequester("To PC", start, c.pattern, c.index);
    answer.stop();
    EXPECT_EQ(proposed.toStdString(), "a.bas");
    EXPECT_EQ(chosen, start);
  }
  std::filesystem::remove_all(dir);
}

// A pop-up menu given a control opens just below it, at its left edge.
TEST_F(Fit, PopupMenuOpensBelowItsButton) {
  ShowWindow(0, true);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(detail::WindowWidget(0)));
  ASSERT_TRUE(CreateButton(10, 64, 30, 200, 24, "PicoMiteRP2040"));
  QCursor::setPos(detail::WindowWidget(0)->mapToGlobal(QPoint(350, 250)));
  ASSERT_TRUE(CreatePopupMenu(5));
  MenuItem(500, "PicoMiteRP2040");
  DisplayPopupMenu(5, 0, 10);
  QMenu* popup = detail::S().menus[5].popup;
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->isVisible());
  QWidget* button = detail::ControlWidget(10);
  EXPECT_EQ(popup->pos(), button->mapToGlobal(QPoint(0, button->height())));
  popup->hide();
}

}  // namespace

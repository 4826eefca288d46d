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

}  // namespace

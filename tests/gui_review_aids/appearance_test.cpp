// The Code Appearance window and the code font in the running application.
#include "aids_fixture.h"
#include "ide/code_appearance.h"

#include <Qsci/qsciscintillabase.h>
#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QTreeWidget>

namespace {

// Replaces the font requester with one that answers from the fixture's fields, so a test can
// choose the font and see what was offered.
class AppearanceTest : public AidsTest {
 protected:
  void SetUp() override {
    AidsTest::SetUp();
    // The lambda writes name, size and style back through its references. With fontAnswer empty it
    // returns false and leaves all three as they were, which is how a test cancels the request.
    Appearance.chooseFont = [this](std::string& name, int& size, unsigned& style) {
      fontAsked = name + " " + std::to_string(size);
      if (fontAnswer.empty()) return false;
      name = fontAnswer;
      size = sizeAnswer;
      style = styleAnswer;
      return true;
    };
  }
  void TearDown() override {
    // The lambda holds a pointer to this fixture and Appearance outlives it, so the real requester
    // has to be back before the object is destroyed.
    Appearance.chooseFont = plat::FontRequester;
    AidsTest::TearDown();
  }
  // Looks the widget up on each call, so no pointer is kept over a Restart(). The cast gives null
  // if the control is another kind of widget.
  static QsciScintillaBase* Sci() {
    return qobject_cast<QsciScintillaBase*>(plat::detail::ControlWidget(kCodeEditor));
  }
  // Selects the row first, then sends the list's event, so the handler finds the new selection.
  void ChooseRow(int row) {
    plat::SetControlState(kAppearanceList, row);
    Control(kAppearanceList, kAppearanceWindow);
  }
  std::string fontAsked, fontAnswer;
  int sizeAnswer = 12;
  unsigned styleAnswer = 0;
};

TEST_F(AppearanceTest, WindowFromTheOptionsMenu) {
  Command(kCmdCodeAppearance);
  ASSERT_TRUE(plat::IsWindow(kAppearanceWindow));
  EXPECT_EQ(plat::GetWindowTitle(kAppearanceWindow), "Vantrel - Code Appearance");
  EXPECT_EQ(plat::WindowWidth(kAppearanceWindow), 730);
  EXPECT_EQ(plat::WindowHeight(kAppearanceWindow), 500);
  EXPECT_EQ(plat::GetControlText(kAppearanceDelay), "600");
  // Background: only the background colour can change.
  ChooseRow(10);
  // Row and kind are different numbers: row 10 is kind 9, while row 3 further down is kind 3.
  EXPECT_EQ(AppearanceKind, 9);
  EXPECT_EQ(plat::GetControlText(kAppearanceName), "Background");
  for (int id : {kAppearanceTextColour, kAppearanceBold, kAppearanceItalic, kAppearanceCaps, kAppearanceChooseFont,
                 kAppearanceUseCodeFont})
    EXPECT_TRUE(plat::IsControlDisabled(id)) << id;
  EXPECT_FALSE(plat::IsControlDisabled(kAppearanceBackColour));
  EXPECT_EQ(plat::GetControlText(kAppearanceFontText), "-");
  // A kind with a font of its own shows it with the code font's size.
  ChooseRow(3);
  EXPECT_EQ(plat::GetControlText(kAppearanceName), "Comments");
  EXPECT_EQ(plat::GetControlText(kAppearanceFontText), "the code font (" + CodeFontName + " " +
                                                          std::to_string(CodeFontSize) + ")");
  fontAnswer = "Serif";
  sizeAnswer = 20;
  Control(kAppearanceChooseFont, kAppearanceWindow);
  EXPECT_EQ(fontAsked, CodeFontName + " " + std::to_string(CodeFontSize));
  // The request answers size 20, but a kind takes only the font's name: with a CodeFontSize of 12
  // this reads "Serif 12".
  EXPECT_EQ(plat::GetControlText(kAppearanceFontText), "Serif " + std::to_string(CodeFontSize));
  EXPECT_FALSE(plat::IsControlDisabled(kAppearanceUseCodeFont));
  // Cancel drops it.
  Control(kAppearanceCancel, kAppearanceWindow);
  EXPECT_FALSE(plat::IsWindowVisible(kAppearanceWindow));
  // An empty fontName stands for the code font, so the choice of Serif did not stay in CodeStyle.
  EXPECT_EQ(CodeStyle[3].fontName, "");
  Command(kCmdCodeAppearance);
  EXPECT_EQ(AppearanceKind, 3);
  EXPECT_EQ(plat::GetControlText(kAppearanceFontText), "the code font (" + CodeFontName + " " +
                                                          std::to_string(CodeFontSize) + ")");
}

TEST_F(AppearanceTest, ApplyReachesTheEditorAndIsKept) {
  Command(kCmdCodeAppearance);
  Control(kAppearanceDark, kAppearanceWindow);
  plat::SetControlState(kAppearanceHover, 0);
  plat::SetControlText(kAppearanceDelay, "50");
  Control(kAppearanceApply, kAppearanceWindow);
  EXPECT_EQ(StatusText(), "Code appearance applied (kept in Vantrel.ini)");
  // The 50 typed above is not taken over: HoverDelay is 600 after Apply, whereas the 1500 typed
  // next goes through unchanged.
  EXPECT_EQ(HoverDelay, 600);
  EXPECT_FALSE(HoverValues);
  EXPECT_EQ(ed->StyleGetBack(0), plat::Rgb(30, 30, 30));
  EXPECT_EQ(ed->StyleGetFore(1), plat::Rgb(106, 153, 85));
  plat::SetControlText(kAppearanceDelay, "1500");
  Control(kAppearanceOk, kAppearanceWindow);
  EXPECT_EQ(HoverDelay, 1500);
  EXPECT_FALSE(plat::IsWindowVisible(kAppearanceWindow));
  Restart();
  // Checked in CodeStyle and again in the editor below, since a style could be loaded without
  // being passed on to the editor.
  EXPECT_EQ(CodeStyle[0].backColour, plat::Rgb(30, 30, 30));
  EXPECT_EQ(CodeStyle[14].backColour, plat::Rgb(64, 64, 64));
  EXPECT_EQ(HoverDelay, 1500);
  EXPECT_FALSE(HoverValues);
  EXPECT_EQ(ed->StyleGetBack(0), plat::Rgb(30, 30, 30));
  EXPECT_EQ(ed->StyleGetFore(4), plat::Rgb(86, 156, 214));
}

// Every kind's name fits its list whole; Esc closes the window as Cancel
// does. A fresh start names the system's fixed-width font as the code font.
TEST_F(AppearanceTest, NamesFitAndEscCloses) {
  Command(kCmdCodeAppearance);
  auto* list = qobject_cast<QTreeWidget*>(plat::detail::ControlWidget(kAppearanceList));
  ASSERT_NE(list, nullptr);
  for (int row = 0; row < list->topLevelItemCount(); ++row) {
    const QString name = list->topLevelItem(row)->text(0);
    // The 12 pixels are spare room beside the text: a name 88 pixels wide needs a column of at
    // least 100.
    EXPECT_LE(list->fontMetrics().horizontalAdvance(name) + 12, list->columnWidth(0)) << name.toStdString();
  }
  EXPECT_LE(list->columnWidth(0), list->viewport()->width());
  EXPECT_EQ(CodeFontName, QFontDatabase::systemFont(QFontDatabase::FixedFont).family().toStdString());
  ChooseRow(0);
  EXPECT_NE(plat::GetControlText(kAppearanceFontText).find(CodeFontName), std::string::npos);
  ASSERT_TRUE(plat::IsWindowVisible(kAppearanceWindow));
  QWidget* focus = plat::detail::ControlWidget(kAppearanceList);
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // sendEvent delivers at once and does not take ownership, so the event can live on the stack.
  QApplication::sendEvent(focus, &esc);
  Pump();
  EXPECT_FALSE(plat::IsWindowVisible(kAppearanceWindow));
}

TEST_F(AppearanceTest, CodeFontFromTheOptionsMenuIsKept) {
  fontAnswer = "DejaVu Serif";
  sizeAnswer = 14;
  styleAnswer = plat::FontBold | plat::FontUnderline;
  Command(kCmdFont);
  EXPECT_EQ(StatusText(), "Code font: DejaVu Serif 14");
  // The answer carries bold and underline, but the stored style is the single bit 256, and the
  // same value is expected after the restart.
  EXPECT_EQ(CodeFontStyle, 256);
  EXPECT_EQ(Sci()->SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZE, 0L), 14);
  fontAnswer.clear();  // cancelled: nothing changes
  Command(kCmdFont);
  EXPECT_EQ(CodeFontName, "DejaVu Serif");
  Restart();
  EXPECT_EQ(CodeFontName, "DejaVu Serif");
  EXPECT_EQ(CodeFontSize, 14);
  EXPECT_EQ(CodeFontStyle, 256);
  char font[64] = {};
  Sci()->SendScintilla(QsciScintillaBase::SCI_STYLEGETFONT, 0UL, font);
  EXPECT_STREQ(font, "DejaVu Serif");
}

}  // namespace

// The Code Appearance window: kinds and rows, the schemes, editing the
// working copy, OK / Apply / Cancel, the preview, and the table kept in the
// settings file across a restart.
#include "ide/code_appearance.h"

#include <unistd.h>

#include <filesystem>

#include "edit_fixture.h"

namespace {

// Replaces the colour and font pickers with lambdas, so a test decides beforehand what the user
// "picks". A nextColour of -1 means the colour picker was cancelled, and an empty nextFont means
// the font picker was.
class CodeAppearance : public EditAidsTest {
 protected:
  void SetUp() override {
    EditAidsTest::SetUp();
    Appearance = AppearanceLinks{};
    // Records the colour the window passes in, so a test can check where the picker started as
    // well as what came back.
    Appearance.chooseColour = [this](int start) {
      colourAskedWith = start;
      return nextColour;
    };
    Appearance.chooseFont = [this](std::string& name, int& size, unsigned& style) {
      fontAskedWith = name;
      if (nextFont.empty()) return false;
      name = nextFont;
      size = nextFontSize;
      // Bold and underline come back together on purpose: the code font test expects the underline
      // bit to be masked off and bold to stay.
      style = plat::FontBold | plat::FontUnderline;
      return true;
    };
    // The chosen kind outlives the window, so it would carry over from one test to the next; every
    // test here starts at kind 0.
    AppearanceKind = 0;
  }
  void TearDown() override {
    // The window has to go before the base TearDown shuts the platform down. The links are emptied
    // as well, because their lambdas hold a pointer to this fixture.
    plat::CloseWindow(kAppearanceWindow);
    Appearance = AppearanceLinks{};
    EditAidsTest::TearDown();
  }
  void Click(int control) { ClickIn(kAppearanceWindow, control); }
  // A click on a row: it alone is selected.
  void ChooseRow(int row) {
    // Takes a row number, not a kind. Setting the states sends no event, so the click at the end
    // is what makes the window read the new selection.
    for (int r = 0; r < kCodeStyleKinds; ++r) plat::SetControlItemState(kAppearanceList, r, 0);
    plat::SetControlState(kAppearanceList, row);
    Click(kAppearanceList);
  }
  int nextColour = -1;
  int colourAskedWith = -2;
  std::string nextFont;
  int nextFontSize = 12;
  std::string fontAskedWith;
};

TEST_F(CodeAppearance, KindsRowsAndStyles) {
  // Indexed by kind, giving the Scintilla style number. Kinds 8 to 12 and 14 share style 0 with
  // kind 0, so a style number can't be turned back into a kind; kind 13 has style 8.
  const int styles[kCodeStyleKinds] = {0, 4, 5, 1, 2, 3, 6, 7, 0, 0, 0, 0, 0, 8, 0};
  for (int kind = 0; kind < kCodeStyleKinds; ++kind) {
    EXPECT_EQ(KindToSciStyle(kind), styles[kind]) << kind;
    // Going from kind to row and back must return the same kind, so no two kinds may share a row.
    // Kind 13 sits at row 8 and pushes kind 8 down to row 9.
    EXPECT_EQ(AppearanceRowToKind(KindToAppearanceRow(kind)), kind);
  }
  EXPECT_EQ(KindToAppearanceRow(13), 8);
  EXPECT_EQ(KindToAppearanceRow(8), 9);
  EXPECT_EQ(AppearanceRowToKind(8), 13);
  EXPECT_EQ(StyleItemName(13), "Your SUB / FUNCTION names");
  // An index past the end and a negative one both fall back to the same name instead of reading
  // outside the table.
  EXPECT_EQ(StyleItemName(99), "Selected text");
  EXPECT_EQ(StyleItemName(-1), "Selected text");
}

TEST_F(CodeAppearance, ListShowsTheKindsInRowOrder) {
  ShowCodeAppearance();
  ASSERT_TRUE(plat::IsWindow(kAppearanceWindow));
  EXPECT_EQ(plat::GetWindowTitle(kAppearanceWindow), "Vantrel - Code Appearance");
  ASSERT_EQ(plat::CountControlItems(kAppearanceList), kCodeStyleKinds);
  EXPECT_EQ(plat::GetControlItemText(kAppearanceList, 8), "Your SUB / FUNCTION names");
  EXPECT_EQ(plat::GetControlItemText(kAppearanceList, 9), "Line numbers");
  EXPECT_EQ(plat::GetControlItemText(kAppearanceList, 14), "Hover value tip");
}

TEST_F(CodeAppearance, LightAndDefaultsGiveTheSameTableWithoutOwnFonts) {
  ShowCodeAppearance();
  WorkingCodeStyle[3].fontName = "Serif";
  Click(kAppearanceDark);
  // Shows that Dark really changed the table, so the Light click below starts from different
  // colours.
  EXPECT_EQ(WorkingCodeStyle[0].backColour, plat::Rgb(30, 30, 30));
  WorkingCodeStyle[3].fontName = "Serif";
  Click(kAppearanceLight);
  // A copy is needed because Defaults writes into the same working table that Light has just
  // filled.
  CodeStyleEntry light[kCodeStyleKinds];
  for (int k = 0; k < kCodeStyleKinds; ++k) light[k] = WorkingCodeStyle[k];
  // Upsets one kind after the copy, so the comparison can't pass merely because Defaults did
  // nothing.
  WorkingCodeStyle[5].fontName = "Serif";
  WorkingCodeStyle[5].bold = true;
  Click(kAppearanceDefaults);
  for (int k = 0; k < kCodeStyleKinds; ++k) {
    EXPECT_EQ(WorkingCodeStyle[k].textColour, light[k].textColour);
    EXPECT_EQ(WorkingCodeStyle[k].backColour, light[k].backColour);
    EXPECT_EQ(WorkingCodeStyle[k].bold, light[k].bold);
    EXPECT_TRUE(WorkingCodeStyle[k].fontName.empty());
  }
}

TEST_F(CodeAppearance, ControlsFollowTheChosenKind) {
  ShowCodeAppearance();
  // Row 10 is kind 9, because kind 13 takes row 8 and the kinds from 8 on move down by one.
  ChooseRow(10);  // Background
  EXPECT_EQ(AppearanceKind, 9);
  EXPECT_EQ(plat::GetControlText(kAppearanceName), "Background");
  for (int id : {kAppearanceTextColour, kAppearanceBold, kAppearanceItalic, kAppearanceCaps, kAppearanceChooseFont,
                 kAppearanceUseCodeFont})
    EXPECT_TRUE(plat::IsControlDisabled(id)) << id;
  EXPECT_FALSE(plat::IsControlDisabled(kAppearanceBackColour));
  // A dash stands in the font field for a kind that can't have a font.
  EXPECT_EQ(plat::GetControlText(kAppearanceFontText), "-");
  ChooseRow(1);  // Reserved words
  EXPECT_FALSE(plat::IsControlDisabled(kAppearanceBold));
  EXPECT_TRUE(plat::IsControlDisabled(kAppearanceBackColour));
  // This button depends on the kind having a font of its own, and in the default table Reserved
  // words has none. The editing test shows it enabled once a font is chosen.
  EXPECT_TRUE(plat::IsControlDisabled(kAppearanceUseCodeFont));
  EXPECT_EQ(plat::GetControlState(kAppearanceBold), 1);
  EXPECT_EQ(plat::GetControlState(kAppearanceCaps), 1);
  EXPECT_EQ(plat::GetControlText(kAppearanceFontText),
            "the code font (" + CodeFontName + " " + std::to_string(CodeFontSize) + ")");
  ChooseRow(9);  // Line numbers: text and back colour
  EXPECT_FALSE(plat::IsControlDisabled(kAppearanceTextColour));
  EXPECT_FALSE(plat::IsControlDisabled(kAppearanceBackColour));
  EXPECT_TRUE(plat::IsControlDisabled(kAppearanceBold));
}

TEST_F(CodeAppearance, EditingTheWorkingCopy) {
  ShowCodeAppearance();
  ChooseRow(3);  // Comments
  nextColour = plat::Rgb(1, 2, 3);
  Click(kAppearanceTextColour);
  // The picker starts from the working colour, which still equals the applied one at this point.
  EXPECT_EQ(colourAskedWith, CodeStyle[3].textColour);
  EXPECT_EQ(WorkingCodeStyle[3].textColour, plat::Rgb(1, 2, 3));
  nextColour = -1;  // cancelled: unchanged
  Click(kAppearanceTextColour);
  EXPECT_EQ(WorkingCodeStyle[3].textColour, plat::Rgb(1, 2, 3));
  // The click handler reads the state of the box, so the state is set before the event is sent.
  plat::SetControlState(kAppearanceBold, 1);
  Click(kAppearanceBold);
  plat::SetControlState(kAppearanceCaps, 2);
  Click(kAppearanceCaps);
  EXPECT_TRUE(WorkingCodeStyle[3].bold);
  EXPECT_EQ(WorkingCodeStyle[3].capitals, 2);
  nextFont = "Serif";
  Click(kAppearanceChooseFont);
  // While the kind has no font of its own, the font picker starts from the common code font.
  EXPECT_EQ(fontAskedWith, CodeFontName);
  EXPECT_EQ(WorkingCodeStyle[3].fontName, "Serif");
  // The label joins the kind's own font name with the common code font size.
  EXPECT_EQ(plat::GetControlText(kAppearanceFontText), "Serif " + std::to_string(CodeFontSize));
  EXPECT_FALSE(plat::IsControlDisabled(kAppearanceUseCodeFont));
  Click(kAppearanceUseCodeFont);
  EXPECT_TRUE(WorkingCodeStyle[3].fontName.empty());
  EXPECT_EQ(CodeStyle[3].textColour, plat::Rgb(0, 128, 0));  // nothing applied yet
}

TEST_F(CodeAppearance, CancelDropsTheEditsAndApplyKeepsThem) {
  ShowCodeAppearance();
  Click(kAppearanceDark);
  Click(kAppearanceCancel);
  EXPECT_FALSE(plat::IsWindowVisible(kAppearanceWindow));
  EXPECT_EQ(CodeStyle[0].backColour, plat::Rgb(255, 255, 255));
  // Both the table and the live editor are checked, since a scheme could reach one without the
  // other.
  EXPECT_EQ(ed->StyleGetBack(0), plat::Rgb(255, 255, 255));
  ShowCodeAppearance();  // the saved table again
  EXPECT_EQ(WorkingCodeStyle[0].backColour, plat::Rgb(255, 255, 255));
  Click(kAppearanceDark);
  Click(kAppearanceOk);
  EXPECT_FALSE(plat::IsWindowVisible(kAppearanceWindow));
  EXPECT_EQ(CodeStyle[0].backColour, plat::Rgb(30, 30, 30));
  EXPECT_EQ(StatusText(), "Code appearance applied (kept in Vantrel.ini)");
  // Style 4 belongs to kind 1, so this shows that OK carries the table through to the editor's
  // keyword style.
  EXPECT_EQ(ed->StyleGetBack(4), plat::Rgb(30, 30, 30));
  EXPECT_EQ(ed->StyleGetFore(4), plat::Rgb(86, 156, 214));
}

TEST_F(CodeAppearance, HoverDelayOutsideItsRangeBecomesTheDefault) {
  ShowCodeAppearance();
  // Delays from 100 to 3000 are accepted, both ends included. Anything else, including text that
  // is no number and an empty field, is stored as 600.
  const std::pair<const char*, int> cases[] = {{"50", 600}, {"3001", 600}, {"abc", 600}, {"", 600},
                                               {"100", 100}, {"3000", 3000}, {"750", 750}};
  for (const auto& [text, stored] : cases) {
    plat::SetControlText(kAppearanceDelay, text);
    plat::SetControlState(kAppearanceHover, 0);
    Click(kAppearanceApply);
    EXPECT_EQ(HoverDelay, stored) << text;
    EXPECT_FALSE(HoverValues);
  }
}

TEST_F(CodeAppearance, CodeFontChoice) {
  nextFont = "Courier";
  nextFontSize = 14;
  ChooseCodeFont();
  EXPECT_EQ(CodeFontName, "Courier");
  EXPECT_EQ(CodeFontSize, 14);
  EXPECT_EQ(CodeFontStyle, plat::FontBold);  // bold and italic bits only
  EXPECT_EQ(StatusText(), "Code font: Courier 14");
  nextFont.clear();  // cancelled
  ChooseCodeFont();
  EXPECT_EQ(CodeFontName, "Courier");
}

TEST_F(CodeAppearance, PreviewShowsTheSampleProgram) {
  ShowCodeAppearance();
  plat::ScintillaView* preview = plat::Scintilla(kAppearancePreview);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->GetLineCount(), 15);
  EXPECT_TRUE(preview->GetReadOnly());
  // The sample's lines end in a bare line feed, unlike the main editor's CR LF.
  EXPECT_EQ(preview->GetLine(0), "' Blink the LED and count\n");
  EXPECT_EQ(preview->GetLine(13), "  Print \"Blinks: \"; n%; \"  \"; Time$\n");
  EXPECT_EQ(preview->GetLine(14), "End Sub");
  // The style number is taken from the low five bits; the mask drops whatever else the byte may
  // hold.
  EXPECT_EQ(preview->GetStyleAt(0) & 31, 1);
  int line6 = preview->PositionFromLine(6);
  EXPECT_EQ(preview->GetStyleAt(line6 + 2) & 31, 8);  // ShowCount
  int line13 = preview->PositionFromLine(13);
  // Two blanks, "Print" and one more blank make 8 characters, so offset 8 is the opening quote.
  EXPECT_EQ(preview->GetStyleAt(line13 + 8) & 31, 2);  // the quoted text
  EXPECT_EQ(preview->GetStyleAt(preview->GetLength() - 1) & 31, 4);
  // MarkerGet returns a bit mask, so equality with 1 << 2 means marker 2 and no other on that
  // line.
  EXPECT_EQ(preview->MarkerGet(4), 1 << 2);
  EXPECT_EQ(preview->MarkerGet(7), 1 << 1);
  // The working copy goes to the preview at once.
  Click(kAppearanceDark);
  EXPECT_EQ(preview->StyleGetBack(0), plat::Rgb(30, 30, 30));
}

TEST_F(CodeAppearance, ChosenSchemeIsKeptInTheSettingsAcrossARestart) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test runs going on at the same time from sharing a file.
  fs::path file = fs::temp_directory_path() / ("vantrel_appearance_" + std::to_string(getpid()) + ".ini");
  ShowCodeAppearance();
  Click(kAppearanceDark);
  ChooseRow(8);  // Your SUB / FUNCTION names
  nextFont = "Serif";
  Click(kAppearanceChooseFont);
  plat::SetControlText(kAppearanceDelay, "900");
  // OK must come before the file is written, because it moves the working copy and the delay into
  // the applied settings.
  Click(kAppearanceOk);
  ASSERT_TRUE(WriteSettingsFile(file.string()));
  // Stands for the restart: with the defaults back in place, the dark colours found later can only
  // have come from the file.
  ResetSettings();
  EXPECT_EQ(CodeStyle[0].backColour, plat::Rgb(255, 255, 255));
  ReadSettingsFile(file.string());
  fs::remove(file);
  CodeStyleEntry dark[kCodeStyleKinds];
  // Builds the expected colours straight from the scheme, without going through the window.
  ApplyColourScheme(dark, true);
  for (int k = 0; k < kCodeStyleKinds; ++k) {
    EXPECT_EQ(CodeStyle[k].textColour, dark[k].textColour) << k;
    EXPECT_EQ(CodeStyle[k].backColour, dark[k].backColour) << k;
    EXPECT_EQ(CodeStyle[k].italic, dark[k].italic) << k;
  }
  EXPECT_EQ(CodeStyle[13].fontName, "Serif");
  EXPECT_EQ(HoverDelay, 900);
  ShowCodeAppearance();
  EXPECT_EQ(WorkingCodeStyle[0].backColour, plat::Rgb(30, 30, 30));
  EXPECT_EQ(AppearanceKind, 13);  // kept between showings
  // The remembered kind 13 has to be turned back into row 8 when the window opens.
  EXPECT_EQ(plat::GetControlState(kAppearanceList), 8);
}

}  // namespace

/*
 * Drives the console window as a user would: text is put into its input box or the command box,
 * the key and change handlers are called by hand, and short BASIC programs run in time slices on a
 * simulated clock. What typed text does depends on the run state: a waiting INPUT leaves it in the
 * box until Enter, while a running program gets it at once through KeyQueue. The remaining tests
 * cover the command history, saving and copying the text, and the colours.
 */
#include <fstream>
#include <sstream>

#include "ide/console_window.h"
#include "ide/settings.h"
#include "ide_fixture.h"
#include "interp/run/console_model.h"

namespace {

TEST_F(IdeTest, InputIsAnsweredInTheConsoleWindow) {
  // The answer has one item that is no number and one too many: a takes 3, b counts as 0 and the 9
  // is dropped, so the sum is 3.
  Type("INPUT \"Two numbers\"; a, b\nPRINT a + b\n");
  ASSERT_TRUE(RunProgram());
  Slices();
  ASSERT_EQ(RunState, kWaitingInput);
  EXPECT_FALSE(plat::IsControlDisabled(kConsoleInput));
  EXPECT_EQ(plat::GetControlText(kConsoleInputLabel), "Input:");
  plat::SetControlText(kConsoleInput, "3, word, 9");
  ConsoleInputChanged();
  EXPECT_EQ(plat::GetControlText(kConsoleInput), "3, word, 9") << "an INPUT answer waits for Enter";
  ConsoleEnterKey();
  Slices();
  EXPECT_EQ(RunState, kStopped);
  EXPECT_EQ(Console(), "Two numbers? 3, word, 9\n 3");
}

// A SETTICK routine that falls due while INPUT waits does not run then: the
// answer line stays the INPUT's, Enter answers it, and the routine runs after.
TEST_F(IdeTest, TypingWithAnInterruptDueAtAnInputStaysTheInputsAnswer) {
  // T switches its own tick off, so it runs once. The 7 in the last line shows that it ran after
  // Enter but before PRINT read n, which would otherwise be 0.
  Type("SETTICK 10, T\nINPUT \"n\"; a$\nPRINT a$; n\nSUB T\n  SETTICK 0, T\n  n = 7\n  PAUSE 50\nEND SUB\n");
  ASSERT_TRUE(RunProgram());
  RunTimeSlice();
  ASSERT_EQ(RunState, kWaitingInput);
  AdvanceSimulatedClock(10);
  RunTimeSlice();
  ASSERT_EQ(RunState, kWaitingInput);
  ASSERT_FALSE(InInterrupt);
  plat::SetControlText(kConsoleInput, "ok");
  ConsoleInputChanged();
  EXPECT_EQ(plat::GetControlText(kConsoleInput), "ok");
  EXPECT_TRUE(KeyQueue.empty());
  ConsoleEnterKey();
  EXPECT_TRUE(KeyQueue.empty());
  Slices();
  EXPECT_EQ(RunState, kStopped);
  EXPECT_EQ(Console(), "n? ok\nok 7");
}

// A character above 127 typed at the keyboard reaches the program as its
// UTF-8 bytes, as a terminal sends it to the board: LINE INPUT counts them
// and INKEY$ gives them one byte at a time.
TEST_F(IdeTest, TypedCharactersBeyondAsciiArriveAsTheirUtf8Bytes) {
  // The first answer is two characters but 2 + 3 = 5 bytes, the first being 195. The loop then
  // prints the euro sign's three bytes and ends at q, 113.
  Type("LINE INPUT a$\nPRINT LEN(a$); ASC(a$)\n"
       "DO : k$ = INKEY$ : IF k$ <> \"\" THEN PRINT ASC(k$);\nLOOP UNTIL k$ = \"q\"\n");
  ASSERT_TRUE(RunProgram());
  Slices();
  ASSERT_EQ(RunState, kWaitingInput);
  plat::SetControlText(kConsoleInput, "\xC3\xA9\xE2\x86\x92");
  ConsoleEnterKey();
  Slices();
  plat::SetControlText(kConsoleInput, "\xE2\x82\xACq");
  ConsoleInputChanged();
  Slices();
  EXPECT_EQ(RunState, kStopped);
  EXPECT_EQ(Console(), "\xC3\xA9\xE2\x86\x92\n 5 195\n 226 130 172 113");
}

TEST_F(IdeTest, KeysTypedWhileRunningGoToTheProgram) {
  // The loop never reads a key, so KeyQueue keeps all that was typed and can be compared whole.
  Type("DO\nLOOP\n");
  ASSERT_TRUE(RunProgram());
  RunTimeSlice();
  plat::SetControlText(kConsoleInput, "ab");
  ConsoleInputChanged();
  EXPECT_EQ(KeyQueue, u"ab");
  EXPECT_EQ(plat::GetControlText(kConsoleInput), "");
  ConsoleEnterKey();
  ConsoleEscKey();
  EXPECT_EQ(KeyQueue, u"ab\r\x1b");
  EXPECT_FALSE(Paused) << "Esc is a key while the program runs";
  PauseProgram();
  ConsoleEscKey();
  EXPECT_FALSE(Paused) << "Esc continues a paused program";
  ConsoleCtrlCKey();
  EXPECT_TRUE(Paused) << "Ctrl+C breaks in";
}

TEST_F(IdeTest, CommandHistoryKeepsTwentyDistinctLinesNewestFirst) {
  CommandHistory.clear();
  // One more than the limit, so the oldest, "? 1", drops out. Adding "? 10" again below moves it
  // to the front instead of storing it twice.
  for (int i = 1; i <= 21; ++i) AddToCommandHistory("? " + std::to_string(i));
  ASSERT_EQ(CommandHistory.size(), 20u);
  EXPECT_EQ(CommandHistory.front(), "? 21");
  EXPECT_EQ(CommandHistory.back(), "? 2");
  AddToCommandHistory("? 10");
  EXPECT_EQ(CommandHistory.front(), "? 10");
  EXPECT_EQ(std::count(CommandHistory.begin(), CommandHistory.end(), "? 10"), 1);

  // The list is replaced directly, so FillCommandHistory() must bring the box into step before the
  // moves. Four steps up over three lines stay at "old"; two down pass "mid" to "new".
  CommandHistory = {"new", "mid", "old"};
  FillCommandHistory();
  CommandHistoryMove(-1);
  EXPECT_EQ(plat::GetControlText(kCommandBox), "new");
  CommandHistoryMove(-1);
  CommandHistoryMove(-1);
  CommandHistoryMove(-1);
  EXPECT_EQ(plat::GetControlText(kCommandBox), "old") << "Up stops at the oldest";
  CommandHistoryMove(+1);
  CommandHistoryMove(+1);
  EXPECT_EQ(plat::GetControlText(kCommandBox), "new");
  CommandHistoryMove(+1);
  EXPECT_EQ(plat::GetControlText(kCommandBox), "") << "Down from the newest empties the box";
}

TEST_F(IdeTest, CommandBoxRunsItsLineAndRemembersIt) {
  CommandHistory.clear();
  // A line of blanks is not worth remembering and leaves the history empty.
  plat::SetControlText(kCommandBox, "   ");
  SubmitCommandBox();
  EXPECT_TRUE(CommandHistory.empty());
  plat::SetControlText(kCommandBox, "? 6 * 7");
  SubmitCommandBox();
  EXPECT_EQ(CommandHistory, std::vector<std::string>{"? 6 * 7"});
  EXPECT_EQ(plat::GetControlText(kCommandBox), "");
  EXPECT_NE(Console().find("42"), std::string::npos) << Console();
}

TEST_F(IdeTest, SavingTheConsoleText) {
  AddOutputLine(u"one");
  AddOutputLine(u"two");
  // Text without a line end yet is saved too, as a last line with no CR LF after it.
  PendingOutput = u"part";
  std::string base = (dir_ / "saved").string();
  ASSERT_TRUE(SaveConsoleTextAs(base, 0));
  // Opened as binary so that the CR LF pairs are compared as they stand in the file.
  std::ifstream in(base + ".txt", std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  EXPECT_EQ(all.str(), "one\r\ntwo\r\npart");
  EXPECT_EQ(StatusText(), "Console saved to " + base + ".txt");
  ASSERT_TRUE(SaveConsoleTextAs(base, 1));
  EXPECT_TRUE(std::filesystem::exists(base)) << "the second filter keeps the name as typed";
  // Emptied so that the count below covers the failing save alone, whose folder does not exist.
  link_.boxes.clear();
  EXPECT_FALSE(SaveConsoleTextAs((dir_ / "no" / "such" / "x.txt").string(), 0));
  ASSERT_EQ(link_.boxes.size(), 1u);
  EXPECT_EQ(link_.boxes[0].rfind("Could not write ", 0), 0u);
}

// Copy All and Copy give the console's lines with LF line ends, as the
// editor's Copy does; Save keeps CR LF in the file.
TEST_F(IdeTest, ConsoleCopiesHaveLfLineEnds) {
  ClearConsoleCommand();
  AddOutputLine(u"first");
  AddOutputLine(u"second");
  PendingOutput = u"third";
  CopyAllConsole();
  EXPECT_EQ(plat::GetClipboardText(), "first\nsecond\nthird");
  // Copy All included the pending text; with it gone, the selection in the window holds the two
  // finished lines.
  PendingOutput.clear();
  plat::SelectAllText(kConsoleOutput);
  CopyConsoleSelection();
  EXPECT_EQ(plat::GetClipboardText(), "first\nsecond");
}

TEST_F(IdeTest, ConsoleColoursAndCopyMessages) {
  ChooseConsoleColours(219);
  EXPECT_EQ(ConsoleTextColour, plat::Rgb(255, 176, 0));
  EXPECT_EQ(ConsoleBackColour, 0);
  ChooseConsoleColours(221);
  EXPECT_EQ(ConsoleBackColour, plat::Rgb(45, 45, 48));
  ClearConsoleCommand();
  CopyConsoleSelection();
  EXPECT_EQ(StatusText(), "Select some console text first");
  // Both start at 0, so the 8 by 16 must come from the call, which answers a negative size with a
  // usable cell.
  int w = 0, h = 0;
  MeasureFontCell(-5, w, h);
  EXPECT_EQ(w, 8);
  EXPECT_EQ(h, 16);
}

// The console window shows the colours and reverse the program's escape
// codes ask for, as a VT100 terminal would; plain text stays plain.
TEST_F(IdeTest, ConsoleShowsTheTerminalColours) {
  ChooseConsoleColours(220);  // black on white
  ClearConsoleCommand();
  Type("E$ = CHR$(27) + \"[\"\n"
       "PRINT \"a\" E$ \"31;42m\" \"rg\" E$ \"7m\" \"v\" E$ \"0m\" \"p\"\n"
       "PRINT E$ \"7m\" \"R\" E$ \"m\";\n"
       "PRINT \"x\"\n");
  ASSERT_TRUE(RunProgram());
  Slices();
  ASSERT_EQ(RunState, kStopped);
  ASSERT_EQ(Console(), "argvp\nRx");
  struct Want {
    // A front or back of -1 means the character carries no colour of its own and shows in the
    // console's. Reversing such text needs real colours, so "R" gets white on black; the bare
    // ESC[m then resets, as ESC[0m does.
    int line, column, front, back;
  } wants[] = {
      {0, 0, -1, -1},
      {0, 1, plat::Rgb(205, 0, 0), plat::Rgb(0, 205, 0)},
      {0, 2, plat::Rgb(205, 0, 0), plat::Rgb(0, 205, 0)},
      {0, 3, plat::Rgb(0, 205, 0), plat::Rgb(205, 0, 0)},  // reversed
      {0, 4, -1, -1},
      {1, 0, plat::Rgb(255, 255, 255), plat::Rgb(0, 0, 0)},  // the console's own, reversed
      {1, 1, -1, -1},
  };
  for (const Want& w : wants) {
    int front = 0, back = 0;
    // Starts true so that the check fails unless the call writes it.
    bool bold = true;
    ASSERT_TRUE(plat::GetTextCharFormat(kConsoleOutput, w.line, w.column, front, back, bold));
    EXPECT_EQ(front, w.front) << w.line << "," << w.column;
    EXPECT_EQ(back, w.back) << w.line << "," << w.column;
    EXPECT_FALSE(bold);
  }
}

}  // namespace

// The console window shows what the console holds: the 2,000-line cap,
// PRINT @ rows written over, and the text the toolbar copies and saves.
#include "workbench_fixture.h"

#include <fstream>
#include <sstream>

#include "ide/console_window.h"
#include "interp/run/console_model.h"

namespace {

// Reads the text back from the output control, not from the console model, so the tests see what
// the window shows. getline drops the newline, so a final newline adds no empty entry.
std::vector<std::string> WindowLines() {
  std::vector<std::string> lines;
  std::stringstream in(plat::GetControlText(kConsoleOutput));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(WorkbenchTest, ConsoleWindowMirrorsTheConsoleLines) {
  StartConsoleAfresh();
  for (int i = 1; i <= 2001; ++i) AddOutputLine(u"line " + IntToText(i));
  std::vector<std::string> lines = WindowLines();
  ASSERT_EQ(lines.size(), 2000u);
  EXPECT_EQ(lines.front(), "line 2");
  EXPECT_EQ(lines.back(), "line 2001");
  EXPECT_EQ(plat::TextLineCount(kConsoleOutput), 2000);

  StartConsoleAfresh();
  for (const char16_t* t : {u"zero", u"one", u"two22", u"three", u"four"}) AddOutputLine(t);
  // Rows count from 0. "ab" covers only the start of "two22", giving "abo22"; each later write
  // takes the next row, and "after" falls past the last one and is appended.
  SetConsoleRow(2);
  ConsoleWrite(u"ab");
  ConsoleWrite(u"THREE!");
  ConsoleWrite(u"x");
  ConsoleWrite(u"after");
  const std::vector<std::string> expected = {"zero", "one", "abo22", "THREE!", "xour", "after"};
  EXPECT_EQ(WindowLines(), expected);

  // Unfinished output follows the last line break and gets none of its own.
  PendingOutput = u"partial";
  EXPECT_EQ(TextToUtf8(ConsoleTextForSaving()), "zero\r\none\r\nabo22\r\nTHREE!\r\nxour\r\nafter\r\npartial");
  const std::string path = (dir_ / "console").string();
  ASSERT_TRUE(SaveConsoleTextAs(path, 0));
  std::ifstream in(path + ".txt", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(), "zero\r\none\r\nabo22\r\nTHREE!\r\nxour\r\nafter\r\npartial");
  EXPECT_EQ(StatusText(), "Console saved to " + path + ".txt");
  PendingOutput.clear();
}

}  // namespace

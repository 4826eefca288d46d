// MM.INFO items that read the interpreter's and the drive's state.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "board/services.h"
#include "interp/expressions/mminfo.h"
#include "values_fixture.h"

namespace {

using MmInfo = ValuesTest;

// Evaluates MM.INFO expressions as program text and compares the text that comes back, where an
// error shows up as "ERR: " and its message. Fixed answers and refusals sit in one table, while
// the variable count is judged by its change and free space against real files. The free space
// test points the shared DriveAPath at a folder of its own and has to put the old path back.
TEST_F(MmInfo, FixedItemsAndErrors) {
  struct Case {
    const char* expression;
    const char* expected;
  } cases[] = {
      {"MM.INFO(VERSION)", "7"},
      {"MM.INFO(flash address 2)", "269615104"},
      {"MM.INFO(FLASH ADDRESS 4)", "ERR: Flash slot must be 1 to 3"},
      {"MM.INFO(FLASH 1)", "ERR: Use MM.INFO(FLASH) or MM.INFO(FLASH ADDRESS n)"},
      {"MM.INFO(MAX FOO)", "ERR: Use MM.INFO(MAX GP) or MM.INFO(MAX CONNECTIONS)"},
      {"MM.INFO(EXISTS FOO \"x\")", "ERR: Use MM.INFO(EXISTS FILE name$) or MM.INFO(EXISTS DIR name$)"},
      {"MM.INFO(OPTION ANGLE)", "Radians"},
      {"MM.INFO(OPTION FOO)", "ERR: MM.INFO(OPTION FOO) is not simulated yet"},
      {"MM.INFO(FOO)", "ERR: MM.INFO(FOO) is not simulated yet"},
      {"MM.INFO(LINE)", "UNKNOWN"},
      {"MM.INFO(CURRENT)", "NONE"},
      {"MM.INFO(PINNO GP30)", "ERR: Invalid pin GP30"},
      {"MM.INFO(PINNO GP123)", "ERR: Invalid pin GP123"},
      {"MM.INFO(VERSION", "ERR: Expected )"},
      {"MM.INFO VERSION", "ERR: Expected ("},
  };
  for (const Case& c : cases) EXPECT_EQ(Eval(c.expression), c.expected) << c.expression;
}

TEST_F(MmInfo, VariableCountSkipsElementsAndLocals) {
  std::string before = Eval("MM.INFO(VARCNT)");
  EXPECT_EQ(Run({"DIM a(10), b", "a(3) = 1", "a(4) = 2"}), "");
  // Only the difference counts, so variables present beforehand do not matter: a() and b add one
  // each, and the elements a(3) and a(4) add none.
  EXPECT_EQ(std::stoi(Eval("MM.INFO(VARCNT)")) - std::stoi(before), 2);
  EXPECT_EQ(Run({"ERASE a", "OPTION BASE 1"}), "");
  EXPECT_EQ(Eval("MM.INFO(OPTION BASE)"), "1");
}

TEST_F(MmInfo, FreeSpaceIsDiskSizeLessTheDriveFiles) {
  auto folder = std::filesystem::temp_directory_path() / ("vantrel_drive_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder / "sub");
  // Each stream is a temporary that closes at the end of its statement, so the full size is on
  // disk before anything measures it.
  std::ofstream(folder / "a.txt") << std::string(100, 'x');
  std::ofstream(folder / "sub" / "b.txt") << std::string(23, 'y');
  std::string saved = DriveAPath;
  DriveAPath = folder.string();
  EXPECT_EQ(DriveUsedBytes(), 123);
  EXPECT_EQ(std::stod(Eval("MM.INFO(DISK SIZE) - MM.INFO(FREE SPACE)")), 123);
  // The user's own files may take more than the simulated disk holds: then
  // nothing is left, never less than nothing.
  std::ofstream(folder / "sub" / "big.bin") << std::string(size_t(DriveSizeBytes()), 'z');
  // The folder now holds the whole drive size plus 123 bytes, so a plain subtraction would give
  // -123.
  EXPECT_EQ(Eval("MM.INFO(FREE SPACE)"), "0");
  DriveAPath = saved;
  std::filesystem::remove_all(folder);
}

}  // namespace

// VAR SAVE / RESTORE / CLEAR through a private flash folder, damaged files,
// and SAVE / LOAD CONTEXT.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "interp/statements/savedvars.h"
#include "values_fixture.h"

namespace {

// Drives the VAR statements against a flash folder named after the process, so that concurrent
// runs do not share files. SetUp selects the folder, the tests run statements through the
// interpreter, and WriteFile and ReadFile reach the same saved file from outside to plant damage
// or look at its bytes. The tests cover the round trip, refusals, failed writes and damaged
// content. The last one calls SaveLoadContext directly, which works on the parse text and reports
// through the error globals.
class SavedVars : public ValuesTest {
 protected:
  void SetUp() override {
    ValuesTest::SetUp();
    // A context saved by an earlier test would let the first load in the Context test succeed,
    // where it expects an error.
    ResetSavedContext();
    folder = std::filesystem::temp_directory_path() / ("vantrel_flash_" + std::to_string(getpid()));
    // Process ids are reused, so a folder left by an earlier run that broke off may still be
    // there.
    std::filesystem::remove_all(folder);
    unsetenv("VANTREL_FLASH_DIR");
    SetFlashFolder(folder.string());
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    SetFlashFolder("");
    ValuesTest::TearDown();
  }
  void WriteFile(const std::string& content) {
    // Binary mode keeps the CR LF line ends and the odd bytes of the damaged samples exactly as
    // given.
    std::ofstream(SavedVarsPath(), std::ios::binary) << content;
  }
  std::string ReadFile() {
    std::ifstream in(SavedVarsPath(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  std::filesystem::path folder;
};

TEST_F(SavedVars, SaveThenRestoreInAFreshRun) {
  EXPECT_EQ(Run({"a = 0.1", "s$ = \"x\" + CHR$(9) + CHR$(13) + CHR$(10) + \"y\"", "DIM dat%(3)", "dat%(2) = -7",
                 "VAR SAVE a, s$, dat%()"}),
            "");
  // The number is stored as the 16 hex digits of its IEEE 754 bits, here those of 0.1, so no
  // decimal rounding can creep in. Position 0 means the file starts with this line.
  EXPECT_EQ(ReadFile().find("A\t0\t0\t0\t0\t0\t3FB999999999999A\t\r\n"), 0u);
  // Drops the variables but not the file, so whatever is found afterwards, the bound of dat%()
  // included, came from VAR RESTORE.
  ResetVariables();
  EXPECT_EQ(Run({"VAR RESTORE"}), "");
  EXPECT_EQ(Eval("a = 0.1"), "1");
  EXPECT_EQ(Eval("s$ = \"x\" + CHR$(9) + CHR$(13) + CHR$(10) + \"y\""), "1");
  EXPECT_EQ(Eval("dat%(2)"), "-7");
  EXPECT_EQ(Eval("BOUND(dat%())"), "3");
  EXPECT_EQ(Run({"VAR CLEAR"}), "");
  EXPECT_FALSE(std::filesystem::exists(SavedVarsPath()));
}

TEST_F(SavedVars, RefusalsChangeNothing) {
  EXPECT_EQ(Run({"DIM dat(3)", "VAR SAVE dat(3)"}), "VAR SAVE takes whole arrays, e.g. dat()");
  EXPECT_EQ(Run({"VAR SAVE x"}), "X is not declared");
  EXPECT_EQ(Run({"VAR SAVE"}), "VAR SAVE: variable name expected");
  EXPECT_EQ(Run({"VAR FOO"}), "Use VAR SAVE var [, var ...], VAR RESTORE or VAR CLEAR");
  // 41 strings of 255 characters pass; 81 are over the limit.
  EXPECT_EQ(Run({"DIM c$(40)", "MATH SET STRING$(255, \"q\"), c$()", "VAR SAVE c$()"}), "");
  // 81 x 255 = 20655 characters exceed 16KB (16384), while the 41 x 255 = 10455 above do not. VAR
  // CLEAR first deletes the file written for c$(), so the check below shows that the refused save
  // wrote nothing.
  EXPECT_EQ(Run({"DIM b$(80)", "MATH SET STRING$(255, \"q\"), b$()", "VAR CLEAR", "VAR SAVE b$()"}),
            "VAR SAVE: the saved variables would need more than 16KB");
  EXPECT_FALSE(std::filesystem::exists(SavedVarsPath()));
}

TEST_F(SavedVars, AFolderInTheWayIsReportedAndLeavesNoTemporaryFile) {
  // The folder stands at the very path of the file and is not empty, so it cannot simply be
  // replaced by a rename.
  std::filesystem::create_directories(std::filesystem::path(SavedVarsPath()) / "in_the_way");
  EXPECT_EQ(Run({"a = 1", "VAR SAVE a"}),
            "VAR SAVE: the saved variables file is damaged (it is not a file); VAR CLEAR deletes it");
  // The one entry is the obstructing folder itself; a temporary file left behind would make it
  // two.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST_F(SavedVars, AFailedWriteKeepsTheOldFile) {
  EXPECT_EQ(Run({"a = 1", "VAR SAVE a"}), "");
  std::string good = ReadFile();
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  // Without write permission no file can be created or renamed in the folder. The execute bit
  // stays, since the file in it could not be reached otherwise.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  std::string error = Run({"b = 2", "VAR SAVE b"});
  // Permissions come back before the checks, so that the cleanup can delete the folder even when
  // one of them fails.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  EXPECT_EQ(error, "VAR SAVE: can't write " + SavedVarsPath());
  EXPECT_EQ(ReadFile(), good);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);  // no temporary file left
}

TEST_F(SavedVars, DamagedFilesAreRefused) {
  const char* damaged[] = {
      "A\t0\t0\t0\t0\t0\r\n",                        // a field missing
      "A\t2\t0\t0\t0\t0\t0\t\r\n",                   // kind
      "A\t0\t0\t3\t0\t0\t0\t\r\n",                   // dimensions
      "A()\t0\t0\t1\t99999999999\t0\t0\t\r\n",       // bound
      "A\t0\t0\t1\t3\t0\t0\t\r\n",                   // a scalar with dimensions
      "A\t0\t0\t0\t0\t0\tXYZ\t\r\n",                 // number
      "A$\t1\t0\t0\t0\t0\t0\t00410\r\n",             // text length
      "A$\t1\t0\t0\t0\t0\t0\t004G\r\n",              // text digits
      "A%\t0\t1\t0\t0\t0\t3FB999999999999A\t\r\n",   // an integer holding 0.1
      "1A\t0\t0\t0\t0\t0\t0\t\r\n",                  // name
      "A\t0\t0\t0\t0\t0\t0\t\xff\r\n",               // not ASCII
      "A$\t0\t0\t0\t0\t0\t0\t\r\n",                 // a string name holding a number
  };
  for (const char* content : damaged) {
    WriteFile(content);
    std::string error = Run({"VAR RESTORE"});
    // rfind from position 0 tests for a prefix; the rest of the message, the reason in brackets,
    // is free to differ from row to row.
    EXPECT_EQ(error.rfind("VAR RESTORE: the saved variables file is damaged", 0), 0u) << content << " -> " << error;
    EXPECT_EQ(ScopeTable[0].Variables.count(u"A") + ScopeTable[0].Variables.count(u"A$"), 0u);
  }
  // Lines without a TAB (or starting with one) are skipped; a CONST stays.
  WriteFile("junk\r\n\tA\r\nK\t0\t0\t0\t0\t0\t4000000000000000\t\r\n");
  EXPECT_EQ(Run({"CONST K = 1", "VAR RESTORE"}), "");
  // The line for K holds the bits of 2.0, so reading 1 proves that the file's value was passed
  // over.
  EXPECT_EQ(Eval("K"), "1");
}

TEST_F(SavedVars, Context) {
  SetParseText(u"");
  ClearError();
  // The argument chooses the direction: false loads, true saves.
  SaveLoadContext(false);
  EXPECT_EQ(TextToUtf8(ErrorMessage), "No saved context (use SAVE CONTEXT first)");
  EXPECT_EQ(Run({"a = 5"}), "");
  ClearError();
  SetParseText(u"CLEAR");
  SaveLoadContext(true);
  EXPECT_FALSE(ErrorPending);
  // The CLEAR option empties the variables once they are saved, so the 5 read below can only come
  // from the context.
  EXPECT_EQ(ScopeTable[0].Variables.size(), 0u);
  // The order matters: KEEP leaves the context in place for the second load, and the plain load
  // uses it up, which is why the third load, after the loop, must fail.
  for (const char* form : {"KEEP", ""}) {
    ClearError();
    SetParseText(BytesToText(form));
    SaveLoadContext(false);
    EXPECT_FALSE(ErrorPending);
    EXPECT_EQ(Eval("a"), "5");
  }
  ClearError();
  SetParseText(u"");
  SaveLoadContext(false);
  EXPECT_TRUE(ErrorPending);
}

}  // namespace

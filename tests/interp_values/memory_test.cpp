// Simulated memory: addresses, byte images of variables, the scratch store.
#include "interp/run/console_model.h"
#include "interp/run/ide_link.h"
#include "values_fixture.h"

namespace {

using SimMemory = ValuesTest;

TEST_F(SimMemory, AddressesAndByteImages) {
  // Creation order fixes the addresses checked below: each of these variables starts 32 bytes
  // after the one before.
  EXPECT_EQ(Run({"A% = -2", "F = 1.0", "S$ = \"ABC\""}), "");
  EXPECT_EQ(Eval("VARADDR A%"), "536936448");  // &H20010000
  EXPECT_EQ(Eval("VARADDR F"), "536936480");   // &H20010020
  EXPECT_EQ(Eval("VARADDR(S$)"), "536936512");
  EXPECT_EQ(Eval("PEEK(BYTE VARADDR A%)"), "254");
  // The low byte of -2, FE, becomes 01, which leaves &HFFFFFFFFFFFFFF01, or -255: a poke changes
  // the variable itself, not a copy.
  EXPECT_EQ(Run({"POKE BYTE VARADDR A%, 1"}), "");
  EXPECT_EQ(Eval("A%"), "-255");
  // 1.0 is &H3FF0000000000000 and the low byte comes first, so bytes 6 and 7 are &HF0 and &H3F.
  EXPECT_EQ(Eval("PEEK(BYTE VARADDR F + 6)"), "240");
  EXPECT_EQ(Eval("PEEK(BYTE VARADDR F + 7)"), "63");
  EXPECT_EQ(Eval("PEEK(VAR S$, 0)"), "3");
  EXPECT_EQ(Eval("PEEK(VAR S$, 2)"), "66");
  // Offset 0 of a string is its length, with the characters from offset 1. A longer length fills
  // up with blanks, a shorter one cuts the text.
  EXPECT_EQ(Run({"POKE VAR S$, 0, 5"}), "");
  EXPECT_EQ(Eval("S$"), "ABC  ");
  EXPECT_EQ(Run({"POKE VAR S$, 0, 1"}), "");
  EXPECT_EQ(Eval("S$"), "A");
  EXPECT_EQ(Run({"POKE FLOAT VARADDR F, 2.5"}), "");
  EXPECT_EQ(Eval("F"), "2.5");
  EXPECT_EQ(Eval("PEEK(FLOAT VARADDR F)"), "2.5");
}

TEST_F(SimMemory, ArraysAndScratchBytes) {
  EXPECT_EQ(Run({"DIM N%(4)", "N%(2) = 513", "DIM T$(1)", "T$(1) = \"Z\""}), "");
  // Elements are 8 bytes apart, and empty brackets give the address of element 0.
  EXPECT_EQ(Eval("VARADDR N%(2) - VARADDR N%()"), "16");
  EXPECT_EQ(Eval("PEEK(SHORT VARADDR N%(2))"), "513");
  EXPECT_EQ(Eval("PEEK(VAR T$(1), 1)"), "90");
  EXPECT_EQ(Run({"POKE WORD &H30000000, &H12345678"}), "");
  // &H12345678 is stored as 78 56 34 12, so the second byte is &H56 = 86.
  EXPECT_EQ(Eval("PEEK(BYTE &H30000001)"), "86");
  EXPECT_EQ(Eval("PEEK(WORD &H30000000)"), "305419896");
  // An address that was not written reads as 0, even at the top of the range.
  EXPECT_EQ(Eval("PEEK(BYTE &H7FFFFFFFFFFFFFFF)"), "0");
  EXPECT_EQ(Run({"POKE INTEGER -5, -1"}), "");  // any address, host memory untouched
  EXPECT_EQ(Eval("PEEK(INTEGER -5)"), "-1");
  // Source and destination overlap by two bytes. The copy ends at &H30001005, so the six bytes
  // from &H30001000 on are 7, and a word of them is &H07070707.
  EXPECT_EQ(Run({"MEMORY SET BYTE &H30001000, 7, 4", "MEMORY COPY &H30001000, &H30001002, 4"}), "");
  EXPECT_EQ(Eval("PEEK(WORD &H30001000)"), "117901063");
  EXPECT_EQ(Eval("PEEK(BYTE &H30001005)"), "7");
}

TEST_F(SimMemory, Errors) {
  struct Case {
    const char* statement;
    const char* error;
  } cases[] = {
      {"X = PEEK(SHORT &H20010001)", "Address not divisible by 2"},
      {"X = PEEK(WORD &H20010002)", "Address not divisible by 4"},
      {"X = PEEK(FOO 1)", "Use PEEK(BYTE | SHORT | WORD | INTEGER | FLOAT addr) or PEEK(VARADDR | VAR | VARHEADER var ...)"},
      {"X = PEEK(VAR X)", "Use PEEK(VAR var, offset)"},
      {"X = PEEK(CFUNADDR F)", "CSUBs and CFUNCTIONs are not simulated"},
      {"X = VARADDR NOPE", "NOPE is not declared"},
      {"X = VARADDR NOPE(1)", "Array NOPE is not declared"},
      {"POKE BYTE 5", "Use POKE BYTE address, value"},
      {"POKE VARTBL 1, 2", "POKE VARTBL is not simulated"},
      {"POKE", "Use POKE BYTE | SHORT | WORD | INTEGER | FLOAT address, value or POKE VAR var, offset, value"},
      {"MEMORY SET WORD 2, 0, 1", "Address not divisible by 4"},
      {"MEMORY PRINT", "MEMORY PRINT is not simulated yet"},
      {"MEMORY FOO", "Use MEMORY, MEMORY SET, MEMORY COPY, MEMORY PACK or MEMORY UNPACK"},
      {"MEMORY SET 0, 0, 100000000", "MEMORY SET: number must be 1048576 or less"},
      {"MEMORY PACK 0, 0, 1, 3", "MEMORY PACK: size must be 1, 4, 8, 16 or 32"},
      {"MEMORY UNPACK 0, 0, 0, 4", "MEMORY UNPACK: number must be 1 or more"},
  };
  // Each statement must stop with its message before it changes memory, as the cases share one set
  // of variables.
  for (const Case& c : cases) EXPECT_EQ(Run({c.statement}), c.error) << c.statement;
  // The address leads back to the variable, so a constant is protected against POKE as well.
  EXPECT_EQ(Run({"CONST K = 1", "POKE BYTE VARADDR K, 9"}), "Cannot change a constant");
}

TEST_F(SimMemory, PackAndUnpack) {
  EXPECT_EQ(Run({"DIM A%(15)", "DIM B%(1)"}), "");
  for (int i = 0; i < 16; ++i) {
    // 19 is 16 + 3 and needs five bits, so packing to 4 bits must drop the top one.
    std::string set = "A%(" + std::to_string(i) + ") = " + std::to_string(i == 3 ? 19 : i);
    EXPECT_EQ(Run({set.c_str()}), "");
  }
  EXPECT_EQ(Run({"MEMORY PACK A%(), B%(), 16, 4"}), "");
  // Sixteen values of 4 bits fill one integer, the first in the lowest bits, so the digits read
  // from F down to 0.
  EXPECT_EQ(Eval("B%(0) = &HFEDCBA9876543210"), "1");
  EXPECT_EQ(Run({"MEMORY UNPACK B%(), A%(), 16, 4"}), "");
  EXPECT_EQ(Eval("A%(3)"), "3");  // only the low 4 bits of 19 were kept
  EXPECT_EQ(Eval("A%(15)"), "15");
  // 16 values of 8 bits need 16 bytes, but C%(0) has one element of 8.
  EXPECT_EQ(Run({"DIM C%(0)", "MEMORY PACK A%(), C%(), 16, 8"}), "MEMORY PACK: the destination array is too small");
}

}  // namespace

namespace {

// Stands in for the editor with a text of 2004 characters in three lines, which the report rounds
// to 2K.
class CodeLink : public IdeLink {
 public:
  Text GetCodeText() override { return Text(2000, u'x') + u"\nA\nB"; }
};

TEST_F(SimMemory, MemoryReport) {
  CodeLink link;
  // The link is a local object, so it is detached right after the run, before an ASSERT could
  // leave the function with the pointer still set.
  SetIdeLink(&link);
  // Starts from an empty console, so the report begins at row 0 and its line count can be checked
  // exactly.
  ResetConsoleModel();
  EXPECT_EQ(Run({"DIM S$(3)", "S$(1) = \"a\"", "T$ = \"b\"", "N = 1", "MEMORY"}), "");
  SetIdeLink(nullptr);
  // Shares are rounded to whole percent: 2K of 2 + 178 is 1%. The array S$() counts as one
  // variable, which makes three with T$ and N.
  const char* expected[] = {"Program:",
                            "   2K ( 1%) Program (3 lines)",
                            " 178K (99%) Free",
                            "",
                            "Saved Variables:",
                            "  16K (100%) Free",
                            "",
                            "RAM:",
                            "   0K ( 0%) 3 Variables",
                            "   1K ( 0%) General",
                            " 227K (100%) Free"};
  ASSERT_EQ(ConsoleLineCount(), 11);
  for (int row = 0; row < 11; ++row) EXPECT_EQ(TextToUtf8(ConsoleLine(row)), expected[row]) << row;
  ResetConsoleModel();
}

}  // namespace

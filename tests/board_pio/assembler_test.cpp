// The PIO assembler: lines to words, directives, labels and its messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_list.h"
#include "board/pio/assembler.h"
#include "board/pio/machine.h"
#include "support/program_run.h"

namespace {

class PioAssemblerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPioTables();
    ResetPioAssembler();
    ResetConsoleModel();
    ClearError();
  }
  void TearDown() override { ClearError(); }

  // Feeds the lines to block 0; the first error, or "".
  std::string Assemble(const std::vector<std::string>& lines) {
    ClearError();
    for (const std::string& line : lines) {
      AssemblePioLine(0, T(line.c_str()));
      if (ErrorPending) return U(ErrorMessage);
    }
    return "";
  }
};

struct LineCase {
  const char* header;  // directive lines before the instruction ("" none)
  const char* line;
  int word;             // expected at the origin, or -1 for an error
  const char* message;  // expected error after "PIO ASSEMBLE: "
};

// Assembles each case's line alone in a program on a board of either chip
// and checks its word or its message.
void CheckLines(const std::vector<LineCase>& cases, bool rp2350 = false) {
  for (const LineCase& c : cases) {
    SCOPED_TRACE(std::string(c.header) + " / " + c.line);
    ResetPioTables();
    ResetPioAssembler();
    ClearError();
    IsRp2350 = rp2350 ? 1 : 0;
    std::vector<std::string> lines = {".program t"};
    if (*c.header) lines.push_back(c.header);
    lines.push_back(c.line);
    lines.push_back(".end program");
    std::string error;
    for (const std::string& line : lines) {
      AssemblePioLine(0, T(line.c_str()));
      if (ErrorPending) {
        error = U(ErrorMessage);
        break;
      }
    }
    IsRp2350 = 0;
    if (c.word >= 0) {
      EXPECT_EQ(error, "");
      EXPECT_EQ(PioProgramMemory[0][0], c.word);
      EXPECT_EQ(PioNextLine, 1);
    } else {
      EXPECT_EQ(error, std::string("PIO ASSEMBLE: ") + c.message);
    }
  }
}

TEST_F(PioAssemblerTest, LineTable) {
  const std::vector<LineCase> cases = {
      {"", "nop", 0xA042, ""},
      {"", "jmp 5", 0x0005, ""},
      {"", "JMP !X, 3", 0x0023, ""},
      {"", "jmp x!=y 0x1f", 0x00BF, ""},
      {"", "jmp !osre, 2", 0x00E2, ""},
      {"", "jmp pin 1", 0x00C1, ""},
      {"", "wait 1 gpio 4", 0x2084, ""},
      {"", "wait 0 pin 2", 0x2022, ""},
      {"", "wait 1 irq 2 rel", 0x20D2, ""},
      {"", "in pins, 1", 0x4001, ""},
      {"", "in osr, 8", 0x40E8, ""},
      {"", "out pins, 32", 0x6000, ""},
      {"", "out exec, 16", 0x60F0, ""},
      {"", "out pc, 5", 0x60A5, ""},
      {"", "set pins, 1", 0xE001, ""},
      {"", "set x, 0b101", 0xE025, ""},
      {"", "push", 0x8020, ""},
      {"", "push iffull noblock", 0x8040, ""},
      {"", "pull", 0x80A0, ""},
      {"", "pull ifempty block", 0x80E0, ""},
      {"", "pull noblock", 0x8080, ""},
      {"", "mov x, ~y", 0xA02A, ""},
      {"", "mov x, ::osr", 0xA037, ""},
      {"", "mov x, ! y", 0xA02A, ""},
      {"", "mov pins, status", 0xA005, ""},
      {"", "mov exec, isr", 0xA086, ""},
      {"", "irq 3", 0xC003, ""},
      {"", "irq wait 0 rel", 0xC030, ""},
      {"", "irq clear 7", 0xC047, ""},
      {"", "irq nowait 2", 0xC002, ""},
      {"", "set x, 1 [31]", 0xFF21, ""},
      {"", "nop ; comment [99]", 0xA042, ""},
      {"", "nop // comment side 3", 0xA042, ""},
      {".side_set 1 opt", "set pins, 1", 0xE001, ""},
      {".side_set 1 opt", "set pins, 1 side 1 [7]", 0xFF01, ""},
      {".side_set 1", "set pins, 0 side 1", 0xF000, ""},
      {".side_set 2", "nop side 3 [7]", 0xBF42, ""},
      {"", "jmp nowhere", -1, "label nowhere not found"},
      {"", "jmp maybe, 3", -1, "jmp condition maybe not known"},
      // The address field has five bits: 32 would be address 0.
      {"", "jmp 31", 0x001F, ""},
      {"", "jmp 32", -1, "jmp target 32 is past 31"},
      {"", "jmp !x, 0x40", -1, "jmp target 0x40 is past 31"},
      {"", "wait 1 adc 3", -1, "wait needs gpio, pin or irq"},
      {"", "in status, 3", -1, "in can't use status"},
      {"", "set exec, 3", -1, "set can't use exec"},
      {"", "out x, y", -1, "out needs a number after x"},
      {"", "mov null, x", -1, "mov can't write to null"},
      {"", "mov x, exec", -1, "mov can't read exec"},
      {"", "irq wait", -1, "irq needs a number"},
      {"", "FOO x", -1, "foo is not a PIO instruction"},
      {"", "my label: nop", -1, "my is not a PIO instruction"},
      {"", "nop [32]", -1, "delay 32 is too big (31 at most here)"},
      {".side_set 1 opt", "nop [8]", -1, "delay 8 is too big (7 at most here)"},
      // Without opt, no side part drives side 0, as the boards' documentation has it.
      {".side_set 1", "set pins, 1", 0xE001, ""},
      {".side_set 2", "SET pindirs,&b11 [3]", 0xE383, ""},
      {".side_set 2", "in pins, 1 side 2", 0x5001, ""},
      {"", "set x, &H1F", 0xE03F, ""},
      {"", "jmp &h1f", 0x001F, ""},
      {"", "set y, &b101 [&H2]", 0xE245, ""},
      {"", "jmp &h20", -1, "jmp target &h20 is past 31"},
      {"", "set x, &q1", -1, "set needs a number after x"},
      {"", "nop side 1", -1, "side needs .side_set first"},
      {"", "nop [3", -1, "the delay needs ] after ["},
  };
  CheckLines(cases);
}

// Every number and word an instruction's fields cannot hold is refused
// rather than encoded as another instruction: the limits themselves
// assemble, one past them is refused.
TEST_F(PioAssemblerTest, OperandsOutsideTheirFieldsAreRefused) {
  CheckLines({
      {"", "set x, 31", 0xE03F, ""},
      {"", "set x, 32", -1, "set value must be 0 to 31, not 32"},
      {"", "in pins, 32", 0x4000, ""},
      {"", "in pins, 33", -1, "in bit count must be 1 to 32, not 33"},
      {"", "out x, 0", -1, "out bit count must be 1 to 32, not 0"},
      {"", "out null, 0x21", -1, "out bit count must be 1 to 32, not 0x21"},
      {"", "wait 1 gpio 31", 0x209F, ""},
      {"", "wait 1 gpio 32", -1, "wait gpio must be 0 to 31, not 32"},
      {"", "wait 0 pin 31", 0x203F, ""},
      {"", "wait 0 pin 40", -1, "wait pin must be 0 to 31, not 40"},
      {"", "wait 1 gpio", -1, "wait gpio needs a number"},
      {"", "wait 1 gpio 2 rel", -1, "wait gpio can't use rel"},
      {"", "wait 2 gpio 1", -1, "wait polarity must be 0 to 1, not 2"},
      {"", "wait high gpio 1", -1, "wait polarity needs a number, not high"},
      {"", "wait 1 irq 7", 0x20C7, ""},
      {"", "wait 1 irq 8", -1, "wait irq must be 0 to 7, not 8"},
      {"", "irq set 7", 0xC007, ""},
      {"", "irq set 8", -1, "irq must be 0 to 7, not 8"},
      {"", "irq clear 9", -1, "irq must be 0 to 7, not 9"},
      {"", "irq wait 0x10 rel", -1, "irq must be 0 to 7, not 0x10"},
      // The destinations and sources the datasheets leave reserved.
      {"", "set pc, 1", -1, "set can't use pc"},
      {"", "set null, 1", -1, "set can't use null"},
      {"", "set isr, 1", -1, "set can't use isr"},
      {"", "set pindirs, 3", 0xE083, ""},
      {"", "in pindirs, 1", -1, "in can't use pindirs"},
      {"", "in pc, 1", -1, "in can't use pc"},
      {"", "out pindirs, 2", 0x6082, ""},
      {"", "push ifempty", -1, "push can't use ifempty"},
      {"", "pull iffull", -1, "pull can't use iffull"},
      {"", "pull later", -1, "pull can't use later"},
      {"", "nop [x]", -1, "the delay needs a number in [ ], not x"},
      {"", "nop [ ]", -1, "the delay needs a number in [ ]"},
      // The side value has the .side_set count's bits, the count at most the
      // five bits it shares with the delay (four beside opt's enable bit).
      {".side_set 1", "nop side 1", 0xB042, ""},
      {".side_set 1", "nop side 2", -1, "side must be 0 to 1, not 2"},
      {".side_set 2 opt", "nop side 3", 0xBC42, ""},
      {".side_set 2 opt", "nop side 4", -1, "side must be 0 to 3, not 4"},
      {".side_set 1", "nop side", -1, "side needs a number"},
      {".side_set 5", "nop side 31", 0xBF42, ""},
      {".side_set 5", "nop side 32", -1, "side must be 0 to 31, not 32"},
      {".side_set 4 opt", "nop side 15", 0xBF42, ""},
      {".side_set 6", "nop", -1, ".side_set count must be 0 to 5, not 6"},
      {".side_set 5 opt", "nop", -1, ".side_set count with opt must be 0 to 4, not 5"},
      {".side_set two", "nop", -1, ".side_set count needs a number, not two"},
      {".side_set", "nop", -1, ".side_set count needs a number"},
      {".side_set 1 maybe", "nop", -1, ".side_set can't use maybe"},
      {".side_set 1 pindirs", "nop side 1", 0xB042, ""},
  });
}

// The RP2350's MOV to and from the RX FIFO's registers (the FIFO joined
// for random access) share PUSH and PULL's opcode: bit 7 the direction, bit
// 4 set, bit 3 an index in the instruction (else Y's low two bits). An
// RP2040 board refuses them.
TEST_F(PioAssemblerTest, RxFifoRegisterMoves) {
  CheckLines(
      {
          {"", "mov rxfifo[y], isr", 0x8010, ""},
          {"", "mov rxfifo[0], isr", 0x8018, ""},
          {"", "MOV RXFIFO[ 3 ], ISR [2]", 0x821B, ""},
          {"", "mov osr, rxfifo[y]", 0x8090, ""},
          {"", "mov osr, rxfifo[&h2]", 0x809A, ""},
          {".side_set 1", "mov rxfifo[1], isr side 1", 0x9019, ""},
          {"", "mov rxfifo[4], isr", -1, "rxfifo index (or y) must be 0 to 3, not 4"},
          {"", "mov rxfifo[x], isr", -1, "rxfifo index (or y) needs a number, not x"},
          {"", "mov rxfifo[y], osr", -1, "mov rxfifo[ ] can only take isr"},
          {"", "mov x, rxfifo[y]", -1, "mov from rxfifo[ ] can only write to osr"},
          {"", "mov osr, ~rxfifo[y]", -1, "mov can't read rxfifo[ ] through an operation"},
          {"", "mov rxfifo, isr", -1, "mov can't write to rxfifo"},
      },
      true);
  CheckLines({{"", "mov rxfifo[y], isr", -1, "mov rxfifo needs an RP2350 board (the RX FIFO's registers)"},
              {"", "mov osr, rxfifo[0]", -1, "mov rxfifo needs an RP2350 board (the RX FIFO's registers)"}});
}

// IRQ and WAIT IRQ reach the flags of the PIO block below (prev) or above
// (next) only on an RP2350, in index bits 3-4; an RP2040 board refuses the
// words with a message instead of assembling another flag.
TEST_F(PioAssemblerTest, NeighbourBlockIrqs) {
  struct Case {
    bool rp2350;
    const char* line;
    int word;  // or -1 for an error
    const char* message;
  };
  const Case cases[] = {
      {true, "irq next set 5", 0xC01D, ""},
      {true, "irq set 5 next", 0xC01D, ""},
      {true, "irq prev 2", 0xC00A, ""},
      {true, "irq prev wait 7", 0xC02F, ""},
      {true, "irq clear 1 next", 0xC059, ""},
      {true, "irq set 3 rel", 0xC013, ""},
      {true, "wait 1 irq next 4", 0x20DC, ""},
      {true, "wait 0 irq, 6 prev", 0x204E, ""},
      {true, "wait 1 irq 2 rel", 0x20D2, ""},
      {true, "irq prev set 3 rel", -1, "irq takes one of prev, rel and next"},
      {true, "irq prev next 3", -1, "irq takes one of prev and next"},
      {true, "wait 1 irq 3 rel next", -1, "wait irq takes one of prev, rel and next"},
      {false, "irq next set 5", -1, "irq next needs an RP2350 board (the irq flags of another PIO block)"},
      {false, "irq set 5 prev", -1, "irq prev needs an RP2350 board (the irq flags of another PIO block)"},
      {false, "wait 1 irq prev 4", -1, "wait irq prev needs an RP2350 board (the irq flags of another PIO block)"},
      {false, "irq set 3 rel", 0xC013, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ResetPioTables();
    ResetPioAssembler();
    IsRp2350 = c.rp2350 ? 1 : 0;
    const std::string error = Assemble({".program t", c.line, ".end program"});
    IsRp2350 = 0;
    if (c.word >= 0) {
      EXPECT_EQ(error, "");
      EXPECT_EQ(PioProgramMemory[0][0], c.word);
    } else {
      EXPECT_EQ(error, std::string("PIO ASSEMBLE: ") + c.message);
    }
  }
}

TEST_F(PioAssemblerTest, LabelsWrapAndOrigin) {
  EXPECT_EQ(Assemble({".program blink", "set pindirs, 1", "Loop:", "  set x, 3", "top: jmp x-- LOOP",
                      ".wrap target", "nop", "nop", ".wrap", "nop", ".end program"}),
            "");
  EXPECT_EQ(PioProgramMemory[0][2], 0x0041);  // jmp x-- to address 1
  EXPECT_EQ(PioWrapTarget, 3);
  EXPECT_EQ(PioWrap, 4);
  EXPECT_EQ(PioNextLine, 6);
  // Origin moves the program; without .wrap the wrap is the last address.
  EXPECT_EQ(Assemble({".origin 10", ".program p", "a: nop", "jmp a", ".end"}), "");
  EXPECT_EQ(PioProgramMemory[0][11], 10);
  EXPECT_EQ(PioWrapTarget, 10);
  EXPECT_EQ(PioWrap, 11);
  EXPECT_EQ(PioNextLine, 12);
}

// .wrap_target, the datasheet's spelling, marks the wrap target as
// .wrap target does, in any letter case.
TEST_F(PioAssemblerTest, WrapTargetWithUnderscore) {
  for (const char* spelling : {".wrap target", ".wrap_target", ".WRAP_TARGET"}) {
    EXPECT_EQ(Assemble({".origin 0", ".program p", "set x, 1", "set y, 2", spelling, "nop", ".wrap", "nop", ".end"}), "");
    EXPECT_EQ(PioWrapTarget, 2) << spelling;
    EXPECT_EQ(PioWrap, 2) << spelling;
    EXPECT_EQ(PioNextLine, 4) << spelling;
  }
}

TEST_F(PioAssemblerTest, DirectivesAndStructureErrors) {
  EXPECT_EQ(Assemble({"nop"}), "PIO ASSEMBLE: start with .program name");
  EXPECT_EQ(Assemble({".wrap"}), "PIO ASSEMBLE: start with .program name");
  EXPECT_EQ(Assemble({".end program"}), "PIO ASSEMBLE: .end program without .program");
  EXPECT_EQ(Assemble({".wrap_target"}), "PIO ASSEMBLE: start with .program name");
  // A directive the assembler does not know is refused at its line, inside a
  // program or not, and the program goes on collecting.
  const std::pair<std::string, std::string> unknown[] = {
      {".define x 3", ".define"}, {".Word 5", ".word"}, {".wraptarget", ".wraptarget"}, {".", "."}};
  for (const auto& [directive, keyword] : unknown) {
    const std::string message = "PIO ASSEMBLE: " + keyword + " is not a PIO directive";
    EXPECT_EQ(Assemble({directive}), message);
    EXPECT_EQ(Assemble({".program p", "set x, 1", directive}), message);
    EXPECT_EQ(PioAssembling, 1);
  }
  std::vector<std::string> tooLong = {".origin 4", ".program big"};
  for (int i = 0; i < 30; ++i) tooLong.push_back("nop");
  tooLong.push_back(".end program");
  PioProgramMemory[0][4] = 0x1234;
  EXPECT_EQ(Assemble(tooLong), "PIO ASSEMBLE: the program doesn't fit in the 32 instructions");
  EXPECT_EQ(PioProgramMemory[0][4], 0x1234);
  EXPECT_EQ(PioAssembling, 0);
  // An error in the second pass keeps the words before it and the old next line.
  EXPECT_EQ(Assemble({".origin 0", ".program p", "set x, 1", "bad", "nop", ".end"}),
            "PIO ASSEMBLE: bad is not a PIO instruction");
  EXPECT_EQ(PioProgramMemory[0][0], 0xE021);
  EXPECT_EQ(PioNextLine, 0);
}

// .line n moves the next instruction to address n, inside a program or
// before it (as .origin does); .line next is the address after the last
// program assembled. A label or .wrap target names the instruction that
// follows, wherever .line put it.
TEST_F(PioAssemblerTest, LineDirectivePlacesInstructions) {
  EXPECT_EQ(Assemble({".program p", ".line 3", "set x, 1", "Loop:", ".line 10", "jmp loop", ".end program list"}), "");
  EXPECT_EQ(PioProgramMemory[0][3], 0xE021);
  EXPECT_EQ(PioProgramMemory[0][10], 0x000A);
  EXPECT_EQ(PioWrapTarget, 3);
  EXPECT_EQ(PioWrap, 10);
  EXPECT_EQ(PioNextLine, 11);
  EXPECT_EQ(U(ConsoleAllText()), "03: E021  set x, 1\r\n10: 000A  jmp loop");
  // The next program goes after it.
  EXPECT_EQ(Assemble({".program q", ".line NEXT", "nop", ".wrap target", "nop", ".end"}), "");
  EXPECT_EQ(PioProgramMemory[0][11], 0xA042);
  EXPECT_EQ(PioWrapTarget, 12);
  EXPECT_EQ(PioNextLine, 13);
  EXPECT_EQ(Assemble({".line next", ".program r", "set y, 2", ".end"}), "");
  EXPECT_EQ(PioProgramMemory[0][13], 0xE042);
  EXPECT_EQ(PioOrigin, 13);
  // A number past 31 is refused, not wrapped to another address.
  const std::pair<const char*, const char*> refused[] = {
      {".line 32", ".line 32 is past 31"},
      {".line &h20", ".line &h20 is past 31"},
      {".origin 40", ".origin 40 is past 31"},
      {".line x", ".line needs a line number 0 to 31 or next"},
      {".origin", ".origin needs a line number 0 to 31"},
  };
  for (const auto& [line, message] : refused) {
    EXPECT_EQ(Assemble({line}), std::string("PIO ASSEMBLE: ") + message);
    EXPECT_EQ(Assemble({".program p", line}), std::string("PIO ASSEMBLE: ") + message);
  }
  EXPECT_EQ(PioOrigin, 13);
  EXPECT_EQ(Assemble({".program p", ".line 31", "nop", "nop", ".end"}),
            "PIO ASSEMBLE: the program doesn't fit in the 32 instructions");
  PioNextLine = 32;
  EXPECT_EQ(Assemble({".line next"}), "PIO ASSEMBLE: .line next is past 31");
}

TEST_F(PioAssemblerTest, ListWritesEachWordToTheConsole) {
  EXPECT_EQ(Assemble({".program p", "set x, 1", "set y, 2", "nop", "nop", ".end program list"}), "");
  EXPECT_EQ(U(ConsoleAllText()), "00: E021  set x, 1\r\n01: E042  set y, 2\r\n02: A042  nop\r\n03: A042  nop");
}

TEST_F(PioAssemblerTest, NumberOperands) {
  struct Case {
    const char* text;
    int64_t value;
    bool ok;
  };
  for (const Case& c : std::vector<Case>{{"0x1F", 31, true}, {"0b101", 5, true}, {"12abc", 12, true},
                                         {"&B11", 3, true}, {"&h1F", 31, true}, {"&b12", 1, true},
                                         {"&h", 0, false}, {"&b2", 0, false}, {"&o7", 0, false},
                                         {"-1", 0, false}, {"x", 0, false}, {"", 0, false}}) {
    bool ok = false;
    EXPECT_EQ(ParsePioOperand(c.text, ok), c.value) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
}

}  // namespace

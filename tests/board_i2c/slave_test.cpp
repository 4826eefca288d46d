// I2C SLAVE against the master the user plays, and the byte lists that bus
// statements collect and store.
#include <gtest/gtest.h>

#include <string>

#include "board/devices/i2c_bus.h"
#include "board/devices/i2c_slave.h"
#include "board/services.h"
#include "interp/run/interrupts.h"
#include "interp/statements/pending_handlers.h"
#include "support/program_run.h"

namespace {

// Plays both ends of a slave transfer: RunStatements is the program, I2cMasterWrites and
// I2cMasterAsks are the master, and the results are read from the log, the pending flags and the
// variables. Bus, slave, interrupt and interpreter state is global, so SetUp clears it before a
// test adds its own. The last test turns to the master's statements and compares the bytes they
// gather and store with the memory of a simulated device at &H40.
class I2cSlaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetInterpreterTables();
    ResetInterrupts();
    ResetI2cBus();
    ResetI2cSlaveForRun();
    I2cSlaveLogLines.clear();
    // OPEN checks its two routine names against this map, so without these entries it would stop
    // with "Interrupt routine ... not found". The keys are upper case although the statements
    // write sendit and gotit.
    SubMap[u"SENDIT"] = 1;
    SubMap[u"GOTIT"] = 2;
  }
  void TearDown() override {
    ResetI2cSlaveForRun();
    ResetI2cBus();
    ClearError();
  }
  // Cuts off the ten characters of the time so that expectations do not depend on the clock. An
  // empty log gives "" because back() needs at least one line.
  std::string LastLog() const {
    return I2cSlaveLogLines.empty() ? "" : U(I2cSlaveLogLines.back()).substr(10);  // after "hh:mm:ss  "
  }
};

TEST_F(I2cSlaveTest, MasterBytesQueueUntilTheProgramReadsThem) {
  I2cMasterWrites(u"1");
  EXPECT_EQ(LastLog(), "The program has no I2C SLAVE OPEN");
  EXPECT_EQ(RunStatements({"I2C SLAVE OPEN &H30, sendit, gotit"}), "");
  EXPECT_EQ(LastLog(), "I2C SLAVE OPEN &H30");
  // The master's text may mix spaces and commas as separators and both hex notations: &H10 is 16
  // and 0x1F is 31.
  I2cMasterWrites(u"1 2,&H10, 0x1F");
  EXPECT_EQ(LastLog(), "Master wrote 01 02 10 1F");
  EXPECT_TRUE(I2cSlaveReceivePending);
  // Takes two of the four queued bytes; the other two must stay for the next READ.
  EXPECT_EQ(RunStatements({"DIM b(9)", "I2C SLAVE READ 2, b(), n"}), "");
  EXPECT_EQ(VariableNumber("B(0)", -1), 1);
  // A 1 here would mean that the byte sent before OPEN had been queued as well, since the queue
  // would then begin 1, 1, 2.
  EXPECT_EQ(VariableNumber("B(1)", -1), 2);
  EXPECT_EQ(VariableNumber("N", -1), 2);
  // Asking for more than is queued is no error: the array gets what is there and n tells how many
  // bytes that was.
  EXPECT_EQ(RunStatements({"I2C SLAVE READ 10, b(), n"}), "");
  EXPECT_EQ(VariableNumber("B(0)", -1), 16);
  EXPECT_EQ(VariableNumber("B(1)", -1), 31);
  EXPECT_EQ(VariableNumber("N", -1), 2);
  // The 99 is put there first so that the 0 below shows a READ from an empty queue clearing the
  // element, not leaving it alone.
  EXPECT_EQ(RunStatements({"b(0) = 99", "I2C SLAVE READ 10, b(), n"}), "");
  EXPECT_EQ(VariableNumber("B(0)", -1), 0);
  EXPECT_EQ(VariableNumber("N", -1), 0);
  // The master asks; the program answers with a WRITE.
  I2cMasterAsks(u"");
  // An empty count field asks for one byte.
  EXPECT_EQ(LastLog(), "Master asks for 1 byte(s)");
  EXPECT_TRUE(I2cSlaveSendPending);
  // The count is in bytes, not in arguments: 7 gives one and "AB" two, &H41 and &H42.
  EXPECT_EQ(RunStatements({"I2C SLAVE WRITE 3, 7, \"AB\""}), "");
  EXPECT_EQ(LastLog(), "Pico sent 07 41 42");
  EXPECT_EQ(RunStatements({"I2C SLAVE CLOSE"}), "");
  EXPECT_FALSE(I2cSlaveState.Open);
}

TEST_F(I2cSlaveTest, StatementErrors) {
  struct Case {
    const char* statement;
    const char* error;
  };
  // The first two cases rely on SetUp having left no slave open. Addresses 0 and 128 lie just
  // outside the accepted range.
  for (const Case& c : {
           Case{"I2C SLAVE READ 1, b, n", "I2C SLAVE is not open"},
           Case{"I2C2 SLAVE WRITE 1, 1", "I2C2 SLAVE is not open"},
           Case{"I2C SLAVE OPEN 0, sendit, gotit", "I2C SLAVE: the address must be 1 to 127"},
           Case{"I2C SLAVE OPEN 128, sendit, gotit", "I2C SLAVE: the address must be 1 to 127"},
           Case{"I2C SLAVE OPEN 5, nothere, gotit", "Interrupt routine NOTHERE not found"},
           Case{"I2C SLAVE OPEN 5 sendit", "Use I2C SLAVE OPEN addr, send_int, rcv_int"},
           Case{"I2C2 SLAVE FOO", "Use I2C2 SLAVE OPEN | WRITE | READ | CLOSE"},
       }) {
    EXPECT_EQ(RunStatements({c.statement}), c.error) << c.statement;
  }
}

TEST_F(I2cSlaveTest, ByteListsOfBusStatements) {
  I2cDeviceCount = 0;
  InitI2cDevice(I2cDevices[0], kI2cGeneric, 0x40, 16);
  I2cDeviceCount = 1;
  // The count of 4 covers the bytes 0, 1, 65 and 66. The device takes the first as its register
  // pointer, so the data starts in register 0.
  EXPECT_EQ(RunStatements({"SETPIN GP0, GP1, I2C", "I2C OPEN 100, 1000", "I2C WRITE &H40, 0, 4, 0, 1, \"AB\", 7"}), "");
  EXPECT_EQ(I2cDevices[0].Memory[0], 1);
  EXPECT_EQ(I2cDevices[0].Memory[1], 65);
  EXPECT_EQ(I2cDevices[0].Memory[2], 66);
  EXPECT_EQ(I2cDevices[0].Memory[3], 0);  // the 7 is dropped
  // Whole arrays: elements never assigned give 0; values are truncated and masked.
  EXPECT_EQ(RunStatements({"DIM a(5)", "a(0) = 5", "a(1) = 257.9", "I2C WRITE &H40, 0, 4, a()"}), "");
  // a(0) = 5 is the register pointer, so a(1) lands in register 5: 257.9 is cut to 257, and its
  // low 8 bits are 1.
  EXPECT_EQ(I2cDevices[0].Memory[5], 1);
  EXPECT_EQ(I2cDevices[0].Memory[6], 0);
  // Reading into a string takes every byte; a number holds one.
  EXPECT_EQ(RunStatements({"I2C WRITE &H40, 0, 1, 0", "I2C READ &H40, 0, 3, s$"}), "");
  // The literal is split because A and B are hex digits and would otherwise become part of the \x
  // escape.
  EXPECT_EQ(VariableText("S$", "?"), "\x01" "AB");
  EXPECT_EQ(RunStatements({"I2C WRITE &H40, 0, 1, 1", "I2C READ &H40, 0, 1, v"}), "");
  EXPECT_EQ(VariableNumber("V", -1), 65);
  struct Case {
    const char* statement;
    const char* error;
  };
  // a() still has its six elements, 0 to 5, from the DIM above, which is too few for 8 bytes.
  for (const Case& c : {
           Case{"I2C WRITE &H40, 0, 3, 1", "Not enough data: 3 bytes needed, 1 given"},
           Case{"I2C WRITE &H40, 0, 8, a()", "Array A is too small for 8 bytes"},
           Case{"I2C WRITE &H40, 0, 2, zz()", "Array ZZ is not declared"},
           Case{"I2C READ &H40, 0, 8, a()", "Array A is too small"},
           Case{"I2C READ &H40, 0, 1, zz()", "Array ZZ is not declared"},
           Case{"I2C READ &H40, 0, 1, 5", "Variable expected for the received data"},
           Case{"I2C READ &H40, 0, 2, v", "I2C READ: 2 bytes need an array or a string variable"},
           Case{"I2C READ &H40, 0, 3, a(1)", "I2C READ: 3 bytes need an array or a string variable"},
           Case{"I2C READ &H40, 0, 2, newnumber%", "I2C READ: 2 bytes need an array or a string variable"},
           Case{"I2C WRITE &H40, 0, 256, 1", "Byte count must be 1 to 255"},
       }) {
    EXPECT_EQ(RunStatements({c.statement}), c.error) << c.statement;
  }
  // Nobody at the address: the variable is left alone, even one that does not exist.
  EXPECT_EQ(RunStatements({"I2C READ &H22, 0, 1, nothere(3)"}), "");
  // The READ gives no error text when no device answers, so the failure has to be seen in this
  // value.
  EXPECT_EQ(I2cAck, 1);
}

}  // namespace

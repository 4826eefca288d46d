// The program as an I2C slave (I2C SLAVE OPEN): its state, the statement
// family, and what the user's I2C master window does to it.
#pragma once
#include <deque>
#include <vector>

#include "interp/program/text.h"

struct I2cSlaveStateRecord {
  bool Open = false;
  int Address = 0;
  int Bus = 1;
  std::deque<int> ReceiveQueue;  // what the master wrote, not yet read
  int Requested = 0;             // bytes the master asked for last
};
extern I2cSlaveStateRecord I2cSlaveState;
// The master window's log lines ("hh:mm:ss  text"), at most 2,000.
extern std::vector<Text> I2cSlaveLogLines;

// The window side: a line was added to the log, the window is to be shown
// (with the slave address) or hidden.
extern void (*I2cSlaveLogHook)(const Text& line);
extern void (*I2cMasterWindowHook)(bool show, int address);

void I2cSlaveLog(const Text& text);
// "Write to the Pico" with the bytes field's text; "Read from the Pico" with
// the count field's text.
void I2cMasterWrites(const Text& bytesText);
void I2cMasterAsks(const Text& countText);

// Run start and end: closed, routines and flags cleared, queue emptied, the
// master window hidden.
void ResetI2cSlaveForRun();

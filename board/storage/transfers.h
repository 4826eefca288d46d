// XMODEM, YMODEM and ZMODEM SEND / RECEIVE / CRUNCH: with no terminal program
// on the other side, the PC's Save and Open dialogs stand in for it. The
// statements never open a serial port and never wait.
#pragma once
#include <string>

#include "interp/program/text.h"

// Numbers the default PC names of YMODEM SEND without a file name.
extern int YmodemFileCounter;

// The code window's program file name when the file lies inside the drive A:
// folder, else "".
std::string TransferFileOnDriveA();

// The two simulated serial ports COM1 and COM2 and the Serial Terminal's log:
// what a program sends on a port is logged line by line, what the user sends
// from the terminal waits in the port's receive buffer for INPUT #.
#pragma once
#include <cstdint>
#include <deque>

#include "interp/program/text.h"

constexpr int kComPorts = 2;
constexpr size_t kSerialLogLines = 2000;
// A receive buffer keeps at most this much unread text; the terminal refuses
// more (a board's buffer overflows too, but nothing here may grow unbounded).
constexpr size_t kComReceiveLimit = 1 << 20;
// A pending outgoing line this long is logged without waiting for its end.
constexpr size_t kSerialLineLimit = 4096;

// Indexed by the port number 1 or 2 (entry 0 unused).
extern int ComPortFile[kComPorts + 1];        // owning file number, 0 closed
extern Text ComReceiveBuffer[kComPorts + 1];  // sent from the terminal, unread
extern Text ComPendingLine[kComPorts + 1];    // sent by the program, no line end yet
// The port an INPUT # waits on for a complete line, 0 none.
extern int ComLineAwaited;

// The program's text for a port: complete lines are logged with ">".
void SendToComPort(int port, const Text& text);
// The pending partial line logged and emptied (FLUSH, CLOSE).
void FlushSerialLine(int port);
// "COM" port " " mark " " text as a new log line (the oldest beyond 2,000 goes).
void SerialTerminalLog(int port, char16_t mark, const Text& text);
// A line of the system's own in the log, as it is.
void SerialTerminalNote(const Text& line);
// The terminal's Send: the text (and one CR when addCr) into the port's
// receive buffer when a program has the port open; refused in the log otherwise.
void SerialTerminalSendText(int port, const Text& text, bool addCr);

const std::deque<Text>& SerialTerminalLines();
void ClearSerialTerminalLog();
// Lines ever logged and times the log was cleared: a window compares them
// with what it shows and appends only the new lines.
extern uint64_t SerialLogTotal;
extern unsigned SerialLogClears;

// The window's side: shown or hidden (OPEN of a port shows it).
using SerialWindowHook = void (*)(bool on);
extern SerialWindowHook SerialTerminalWindowHook;
void SetSerialTerminalWindow(bool on);

// Run start and end: owners, receive buffers and pending lines cleared.
void ResetComPorts();
